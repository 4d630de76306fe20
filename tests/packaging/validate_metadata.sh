#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The desktop file and the AppStream metainfo pass their validators (offline),
# and the metainfo announces a release for the version being built.
#   validate_metadata.sh <desktop file> <metainfo file> <LICENSE> <project version>
set -u
desktop=$1 metainfo=$2 licence=$3 version=$4
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# Software centres show the newest release; one missing for this version is a
# forgotten entry.
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is '$newest', the project is $version"
# Software centres show the licence; it is the one the source tree carries.
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no project_license MIT"
head -n1 "$licence" | grep -qx 'MIT License' || fail "LICENSE is not the MIT licence the metainfo names"
exit $status
