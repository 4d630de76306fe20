#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The two Debian packages of the project, the source package's (dh) and
# CPack's (`make deb`), put the same files on a system: the same paths, each
# with the same type, mode and owner, and describe themselves alike (control
# fields). A file only one of them has fails, with the difference shown. Sizes are left out: the changelog and the manual pages
# are compressed by two tools (dh_compress, the build's gzip -9n).
#   same_files.sh <package built by dh> <package built by CPack>
set -u
[ -f "$1" ] && [ -f "$2" ] || { echo "FAIL: usage: $0 <dh package> <CPack package>" >&2; exit 1; }
# "drwxr-xr-x root/root ./usr/share/", one line per member, sorted by path.
# The archive's root "./", which dpkg-deb writes as a member and CPack does
# not, is no file on the system.
members() {
  dpkg-deb --contents "$1" | awk '{ path = $6; for (i = 7; i <= NF; i++) path = path " " $i;
                                    if (path != "./") print $1, $2, path }' | sort -k3
}
status=0
if diff -u --label "$(basename "$1")" --label "$(basename "$2")" <(members "$1") <(members "$2"); then
  echo "the same $(members "$1" | wc -l) members in both packages:"
  members "$1"
else
  echo "FAIL: the dh package (-) and the CPack package (+) install different files" >&2
  status=1
fi

# The control fields, which debian/control and packaging/CMakeLists.txt each
# write: the same values, the relations as sets (their order differs).
# Installed-Size is each tool's own sum (dpkg-gencontrol counts the files'
# sizes, CPack the disk blocks), so it is left out.
field() {
  local value
  value=$(dpkg-deb --field "$1" "$2")
  case $2 in Depends | Recommends) tr ',' '\n' <<<"$value" | sed 's/^ *//' | sort ;; *) echo "$value" ;; esac
}
for name in Package Version Architecture Maintainer Section Priority Homepage Depends Recommends Description; do
  diff -u --label "dh $name" --label "CPack $name" <(field "$1" $name) <(field "$2" $name) ||
    { echo "FAIL: the two packages' $name differ" >&2; status=1; }
done
[ $status = 0 ] && echo "the same control fields in both packages (Installed-Size aside)"
exit $status
