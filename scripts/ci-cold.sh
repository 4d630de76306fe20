#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Times CI as a fresh machine runs it, on this one: `.ci/run` of the committed HEAD in a new
# Debian 12 system tree that has nothing but debootstrap's minimal system, git and make (no
# package of the suite, no compiler cache, no Debian 13 tree, no build folder), as root:
#
#   scripts/ci-cold.sh                 a cold run; the tree is removed afterwards
#   scripts/ci-cold.sh --keep DIR      a cold run in DIR, kept; run it again with the same DIR
#                                      for a warm run (kept trees, caches and build folders,
#                                      the clone moved to the new HEAD)
#
# The tree's dpkg writes as safely as a real machine's (the throwaway settings of
# scripts/debian-tree.sh are taken out again), so installing the packages costs what it costs
# there. Making the tree itself is not part of the time: a CI machine comes with its system.
# The log is standard output; the stage table is at its end. The figures are only as good as
# the machine is idle: run nothing else beside it.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/scripts/tree-lib.sh"

# ---- inside a private mount namespace: the tree as the machine's root ----------------------
if [ -n "${GLEICHUNG_CI_COLD_TREE:-}" ]; then
    tree=$GLEICHUNG_CI_COLD_TREE
    # The tree's root a mount point, as a machine's is: the Debian 13 tree's own private
    # mount namespace needs one.
    mount --bind "$tree" "$tree"
    tree_mount "$tree"
    tree_exec "$tree" /root/gleichung CI=true -- .ci/run
fi

if [ "$(id -u)" != 0 ]; then
    exec sudo "$0" "$@"
fi

keep=
if [ "${1:-}" = --keep ]; then
    [ $# = 2 ] || { echo "usage: $0 [--keep DIR]" >&2; exit 2; }
    keep=$(realpath -m "$2")
    tree=$keep
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--keep DIR]" >&2
    exit 2
else
    tree=$(mktemp -d /var/tmp/gleichung-ci-cold.XXXXXX)
    rmdir "$tree"
fi
clone=$tree/root/gleichung

# ---- on the host --------------------------------------------------------------------------
if [ -z "$keep" ] || [ ! -d "$clone/.git" ]; then
    GLEICHUNG_TREE=$tree "$src/scripts/debian-tree.sh" bookworm true >&2
    rm -f "$tree/etc/dpkg/dpkg.cfg.d/gleichung-throwaway" \
        "$tree/etc/apt/apt.conf.d/90gleichung-throwaway"
    git clone -q --no-local "$src" "$clone"
else
    git -C "$clone" fetch -q "$src" HEAD
    git -C "$clone" checkout -q -f FETCH_HEAD
fi
echo "ci-cold: .ci/run of $(git -C "$clone" log --oneline -1) in $tree" >&2

rc=0
GLEICHUNG_CI_COLD_TREE=$tree unshare --mount --propagation private -- "$0" || rc=$?
if [ -z "$keep" ]; then
    rm -rf --one-file-system "$tree"
    rm -f "$tree.lock"
fi
exit "$rc"
