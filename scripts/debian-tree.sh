#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Runs a command as root inside a Debian system tree of the given release with this source
# tree (or GLEICHUNG_TREE_SRC) bound at /src, e.g. the suite on Debian 13 from Debian 12:
#   scripts/debian-tree.sh trixie make test BUILD=/build/trixie
#
# The tree is kept between runs (GLEICHUNG_TREE, default /var/cache/gleichung-ci/<release>)
# and made anew with debootstrap, from the Debian mirror apt already uses, where it is
# missing or broken. Its /build folder survives runs, so build folders placed there are
# reused even when the source is a new clone. Every mount (/proc, /sys, /dev, /run, /tmp and
# the source) is made inside a private mount namespace and vanishes with the command, also
# when it fails; several runs may share the tree at once, each with its own /tmp and /run.
# Needs root (or sudo).
set -euo pipefail

if [ $# -lt 1 ] || ! [[ $1 =~ ^[a-z]+$ ]]; then
    echo "usage: $0 <Debian release, e.g. trixie> [command...]" >&2
    exit 2
fi
SUITE=$1
shift
TREE=${GLEICHUNG_TREE:-/var/cache/gleichung-ci/$SUITE}
SRC=$(cd "${GLEICHUNG_TREE_SRC:-$(dirname "$0")/..}" && pwd)
SCRIPTS=$(cd "$(dirname "$0")" && pwd)
. "$SCRIPTS/tree-lib.sh"
READY=.gleichung-ready # written last when a tree is complete

if [ "$(id -u)" != 0 ]; then
    exec sudo GLEICHUNG_TREE="$TREE" GLEICHUNG_TREE_SRC="$SRC" "$0" "$SUITE" "$@"
fi

# ---- inside the private mount namespace ------------------------------------------------------
if [ "${1:-}" = --inside ]; then
    shift
    tree_mount "$TREE"
    mkdir -p "$TREE/src" "$TREE/build"
    mount --bind "$SRC" "$TREE/src"
    # A git worktree finds its repository by absolute path: bind that at the same path.
    if [ -f "$SRC/.git" ]; then
        common=$(git -C "$SRC" rev-parse --path-format=absolute --git-common-dir)
        mkdir -p "$TREE$common"
        mount --bind "$common" "$TREE$common"
    fi
    tree_exec "$TREE" /src DEBIAN_FRONTEND=noninteractive -- "$@"
fi

# ---- on the host -----------------------------------------------------------------------------
[ $# -gt 0 ] || set -- /bin/bash

# The Debian mirror of apt's own sources (the main suite, not security or updates).
mirror() {
    apt-get indextargets --format '$(LABEL)|$(CODENAME)|$(TARGET_OF)|$(REPO_URI)' 2>/dev/null |
        awk -F'|' '$1 == "Debian" && $2 !~ /-/ && $3 == "deb" { print $4; exit }'
}

# Nothing of the host may be mounted below the tree when it is removed.
mounted_below() {
    awk -v t="$1" '$5 == t || index($5, t "/") == 1 { found = 1 } END { exit !found }' \
        /proc/self/mountinfo
}

tree_ok() {
    [ -f "$TREE/$READY" ] && [ -x "$TREE/usr/bin/make" ] && [ -x "$TREE/usr/bin/git" ] &&
        chroot "$TREE" /bin/true 2>/dev/null
}

# The tree is a throwaway: it is made anew when broken, never repaired, so dpkg need not sync
# every file it unpacks (the largest part of installing the suite's packages), and nothing
# recommended is installed that the Makefile's list does not name. Kept trees get it too.
throwaway_settings() {
    mkdir -p "$1/etc/dpkg/dpkg.cfg.d" "$1/etc/apt/apt.conf.d"
    echo force-unsafe-io >"$1/etc/dpkg/dpkg.cfg.d/gleichung-throwaway"
    echo 'APT::Install-Recommends "false";' >"$1/etc/apt/apt.conf.d/90gleichung-throwaway"
}

make_tree() {
    "$SCRIPTS/install-missing.sh" debootstrap debian-archive-keyring
    local url
    url=$(mirror)
    if [ -z "$url" ]; then
        echo "debian-tree.sh: apt's sources name no Debian mirror for the main suite" \
            "(apt-get indextargets lists none labelled Debian); add one to apt's sources" \
            "(/etc/apt/sources.list or /etc/apt/sources.list.d/) and run apt-get update" >&2
        exit 1
    fi
    for d in "$TREE" "$TREE.new"; do
        if [ -e "$d" ]; then
            if mounted_below "$d"; then
                echo "debian-tree.sh: something is mounted below $d; not removing it" >&2
                exit 1
            fi
            rm -rf --one-file-system "$d"
        fi
    done
    echo "debian-tree.sh: making a Debian $SUITE tree in $TREE from $url"
    mkdir -p "$(dirname "$TREE")"
    debootstrap --variant=minbase --include=make,git,ca-certificates "$SUITE" "$TREE.new" "$url"
    # The security updates as well, from the security mirror apt uses here where it has one.
    local sec
    sec=$(apt-get indextargets --format '$(LABEL)|$(TARGET_OF)|$(REPO_URI)' 2>/dev/null |
        awk -F'|' '$1 == "Debian-Security" && $2 == "deb" { print $3; exit }')
    {
        echo "deb $url $SUITE main"
        echo "deb $url $SUITE-updates main"
        [ -z "$sec" ] || echo "deb $sec $SUITE-security main"
    } >"$TREE.new/etc/apt/sources.list"
    throwaway_settings "$TREE.new"
    # Marks a directory the source is bound to as safe for git (it belongs to another user).
    chroot "$TREE.new" git config --system --add safe.directory '*'
    touch "$TREE.new/$READY"
    mv "$TREE.new" "$TREE"
}

mkdir -p "$(dirname "$TREE")"
# Runs share the tree (shared lock); making it anew needs it alone (exclusive lock).
exec 9>"$TREE.lock"
if ! flock -s -n 9 || ! tree_ok; then
    flock -x 9
    tree_ok || make_tree
    flock -s 9
fi

[ -f "$TREE/etc/dpkg/dpkg.cfg.d/gleichung-throwaway" ] || throwaway_settings "$TREE"

export GLEICHUNG_TREE="$TREE" GLEICHUNG_TREE_SRC="$SRC"
exec unshare --mount --propagation private -- "$0" "$SUITE" --inside "$@"
