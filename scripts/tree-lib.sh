# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# A Debian system tree entered as a machine's root: what scripts/debian-tree.sh (a kept tree
# to run the suite in) and scripts/ci-cold.sh (a fresh machine to time CI in) share. Both call
# it as root inside a private mount namespace of their own (unshare --mount --propagation
# private), so every mount vanishes with the command, also when it fails.

# tree_mount <tree>: the kernel's file systems and the devices, a /run and a /tmp of the
# run's own, and the host's name servers.
tree_mount() {
    local tree=$1
    mount -t proc proc "$tree/proc"
    mount --rbind /sys "$tree/sys"
    mount --make-rslave "$tree/sys"
    mount --rbind /dev "$tree/dev"
    mount --make-rslave "$tree/dev"
    mount -t tmpfs -o mode=755 tmpfs "$tree/run"
    mount -t tmpfs -o mode=1777 tmpfs "$tree/tmp"
    cp -L /etc/resolv.conf "$tree/etc/resolv.conf" 2>/dev/null || true
}

# tree_exec <tree> <folder> [VAR=value...] -- <command...>: runs the command as the tree's
# root in the folder (a path in the tree) and does not come back. The environment is a clean
# one: nothing of the host's session (display, buses, locale) leaks in; the variables given
# are added to it.
tree_exec() {
    local tree=$1 folder=$2 vars=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        vars+=("$1")
        shift
    done
    shift
    exec chroot "$tree" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${vars[@]}" \
        /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$folder" "$@"
}
