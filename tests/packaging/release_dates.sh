#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The manual pages and the metainfo carry the dates the changelog gives: each
# page the newest entry's, the metainfo one release per entry, newest first,
# each with its version. The changelog is read here by Debian's own parser and
# its dates converted by date(1), apart from the build's own reading of it.
#   release_dates.sh <changelog> <metainfo> <manual page>...
set -u
changelog=$1 metainfo=$2
shift 2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# "<version> <YYYY-MM-DD>" per entry, newest first. The day is the one the
# entry names ("Tue, 15 Dec 2026 00:30:00 +0100" is 2026-12-15), not the UTC one.
entries=$(dpkg-parsechangelog -l "$changelog" --all --format rfc822 | awk '
  /^Version: / { version = $2 }
  /^Date: / { print version, $3, $4, $5 }') || { echo "FAIL: dpkg-parsechangelog -l $changelog" >&2; exit 1; }
[ -n "$entries" ] || { echo "FAIL: no entry in $changelog" >&2; exit 1; }
expected=$(while read -r version day month year; do
  echo "$version $(date -u -d "$day $month $year" +%F)"
done <<<"$entries")
newest=$(head -n1 <<<"$expected" | cut -d' ' -f2)
echo "changelog: ${expected//$'\n'/; }"
[[ $newest =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "date cannot read the newest entry's date"

for page in "$@"; do
  # .TH GLEICHUNG 1 <date> "gleichung <version>" ...
  dated=$(awk '$1 == ".TH" { print $4; exit }' "$page")
  [ "$dated" = "$newest" ] || fail "$page is dated '$dated', the changelog's newest entry $newest"
done

releases=$(grep -o '<release [^>]*>' "$metainfo" |
  sed -n 's/.*version="\([^"]*\)".*date="\([^"]*\)".*/\1 \2/p')
[ "$releases" = "$expected" ] ||
  fail "the metainfo's releases are '${releases//$'\n'/; }', the changelog's '${expected//$'\n'/; }'"
exit $status
