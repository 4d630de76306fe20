#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The packaged binary is hardened as Debian's own are: position-independent,
# stack protected, with checked libc calls and read-only relocations bound at
# start-up (hardening-check fails on any of these missing), and compiled with
# control-flow protection.
#   hardening_deb.sh <directory holding the package>
set -u
deb=$(ls "$1"/gleichung_*.deb) || exit 1
root=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-hardening.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x $deb" >&2; exit 1; }
bin=$root/usr/bin/gleichung
status=0
# Debian 12's C start files (Scrt1.o, crti.o, crtn.o) carry no control-flow
# marks, so the linker marks no program built there, however it was compiled;
# hardening-check looks for that mark only. The compiled protection itself is
# an endbr64 at every function that may be reached indirectly: hundreds in the
# program, two (from the start files) without it.
# hardening-check of Debian 13 also asks for AArch64 branch protection on every
# architecture (Debian's own amd64 binaries fail that too); it is left out where
# the option exists (not in Debian 12's).
options=(--nocfprotection)
hardening-check --help 2>&1 | grep -q -- --nobranchprotection && options+=(--nobranchprotection)
hardening-check "${options[@]}" "$bin" || {
  echo "FAIL: hardening-check finds usr/bin/gleichung less hardened than a Debian binary" >&2
  status=1
}
landing_pads=$(objdump -d --no-show-raw-insn "$bin" | grep -c 'endbr64')
echo "endbr64 landing pads: $landing_pads"
[ "$landing_pads" -ge 100 ] || {
  echo "FAIL: usr/bin/gleichung has $landing_pads endbr64 instructions: not compiled with -fcf-protection" >&2
  status=1
}
exit $status
