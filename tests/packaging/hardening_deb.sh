#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The packaged binary is hardened as Debian's own are: position-independent,
# stack protected, with checked libc calls, read-only relocations bound at
# start-up and control-flow protection. hardening-check fails on any of these
# missing.
#   hardening_deb.sh <directory holding the package>
set -u
deb=$(ls "$1"/gleichung_*.deb) || exit 1
root=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-hardening.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x $deb" >&2; exit 1; }
hardening-check "$root/usr/bin/gleichung" || {
  echo "FAIL: hardening-check finds usr/bin/gleichung less hardened than a Debian binary" >&2
  exit 1
}
