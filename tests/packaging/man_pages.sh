#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The manual pages the package installs, German and English, render without a
# warning from man and groff, carry a NAME line that whatis can index, have
# every section a reader looks for, describe the same environment, and name
# the version being built, as the changelog's newest entry does.
#   man_pages.sh <directory holding the package> <project version>
set -u
deb=$(ls "$1"/gleichung_*.deb) || exit 1
version=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
root=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-man.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x $deb" >&2; exit 1; }

# page <file> <section headings, one per line>
page() {
  local file=$1 headings=$2 text warnings
  [ -f "$root/$file" ] || { fail "$file is missing"; return; }
  # As lintian renders a page to find its errors.
  warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$file: man reports: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$root/$file" 2>/dev/null | col -b)
  while IFS= read -r heading; do
    grep -qx "$heading" <<<"$text" || fail "$file has no section \"$heading\""
  done <<<"$headings"
  lexgrog "$root/$file" | grep -q '"gleichung - ' || fail "$file: whatis finds no NAME line: $(lexgrog "$root/$file")"
  zcat "$root/$file" | grep -q "^\.TH GLEICHUNG 1 [^ ]* \"gleichung $version\"" ||
    fail "$file does not name version $version: $(zcat "$root/$file" | grep '^\.TH')"
  grep -qw 'gleichung' <<<"$text" || fail "$file did not render"
}
page usr/share/man/man1/gleichung.1.gz $'NAME\nSYNOPSIS\nDESCRIPTION\nKEYS\nENVIRONMENT\nEXIT STATUS\nSEE ALSO'
page usr/share/man/de/man1/gleichung.1.gz $'BEZEICHNUNG\nÜBERSICHT\nBESCHREIBUNG\nTASTEN\nUMGEBUNGSVARIABLEN\nEXIT-STATUS\nSIEHE AUCH'

# Both pages describe the same environment, all that changes what the program does.
variables() { zcat "$root/$1" | grep -oE '\b(LC_[A-Z]+|LANG(UAGE)?|QT_[A-Z_]+|(WAYLAND_)?DISPLAY)\b' | sort -u; }
en=$(variables usr/share/man/man1/gleichung.1.gz) de=$(variables usr/share/man/de/man1/gleichung.1.gz)
[ "$en" = "$de" ] || fail "the pages name different variables: $(diff <(echo "$en") <(echo "$de") | grep '^[<>]' | tr '\n' ' ')"
for needed in LC_ALL LC_NUMERIC LANG LANGUAGE LC_MESSAGES QT_QPA_PLATFORM QT_SCALE_FACTOR; do
  grep -qx "$needed" <<<"$en" || fail "the pages do not describe $needed"
done

# The changelog the package carries begins with this release.
newest=$(zcat "$root/usr/share/doc/gleichung/changelog.gz" 2>/dev/null | head -n1)
[[ $newest == "gleichung ($version) "* ]] || fail "the changelog's newest entry is '$newest', the project is $version"
exit $status
