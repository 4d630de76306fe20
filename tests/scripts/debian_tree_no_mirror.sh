#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# scripts/debian-tree.sh takes the Debian mirror from apt's own sources and
# from nowhere else: where apt names none it stops with a message saying so,
# before it removes or makes anything. apt-get and debootstrap are stood in
# for (the one answers that no source is known, the other records a call), and
# the tree is a scratch folder. Needs root, as the script does (skipped
# otherwise: through sudo the stand-ins would not be found).
#   debian_tree_no_mirror.sh <scripts/debian-tree.sh>
set -u
script=$1
[ "$(id -u)" = 0 ] || { echo "SKIP: needs root"; exit 77; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-tree-test.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/apt-get"
printf '#!/bin/sh\necho "$@" >>"%s/debootstrap.called"\nexit 1\n' "$scratch" >"$scratch/bin/debootstrap"
chmod +x "$scratch/bin/apt-get" "$scratch/bin/debootstrap"

status=0
fail() { echo "FAIL: $*" >&2; status=1; }
PATH="$scratch/bin:$PATH" GLEICHUNG_TREE="$scratch/tree" "$script" trixie true \
  >"$scratch/out" 2>"$scratch/err"
code=$?
cat "$scratch/out" "$scratch/err"
[ "$code" != 0 ] || fail "the script went on without a mirror"
grep -q "apt's sources name no Debian mirror" "$scratch/err" || fail "no message saying why"
[ ! -e "$scratch/debootstrap.called" ] ||
  fail "debootstrap was called: $(cat "$scratch/debootstrap.called")"
exit $status
