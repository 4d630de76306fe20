#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# lintian, as Debian checks its own packages, finds nothing in the package at
# any level (error, warning, info, pedantic, experimental): every tag is either
# fixed or overridden in the package with its reason, and an override that no
# longer matches shows up as a tag of its own.
#   lintian_deb.sh <directory holding the package>
set -u
deb=$(ls "$1"/gleichung_*.deb) || exit 1
# Tags go to standard output; standard error has lintian's own notes (such as
# its advice against running as root), shown but not judged.
out=$(lintian --pedantic --display-info --display-experimental --fail-on none "$deb")
status=$?
if [ $status != 0 ] || [ -n "$out" ]; then
  echo "FAIL: lintian (exit $status) on $(basename "$deb"):" >&2
  echo "$out" >&2
  exit 1
fi
# The overrides that hold, with their reasons, for the log.
lintian --pedantic --display-info --show-overrides "$deb" 2>/dev/null
echo "lintian: no tags on $(basename "$deb")"
