#!/bin/bash
# The desktop file and the AppStream metainfo pass their validators (offline),
# and the metainfo announces a release for the version being built.
#   validate_metadata.sh <packaging dir> <project version>
set -u
dir=$1 version=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

desktop=$(ls "$dir"/*.desktop)
metainfo=$(ls "$dir"/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# Software centres show the newest release; one missing for this version is a
# forgotten entry.
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is '$newest', the project is $version"
exit $status
