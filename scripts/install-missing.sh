#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Installs with apt, from the sources apt already has, those of the given Debian packages
# that are not installed, and with --build-dep the build dependencies of the source tree's
# debian/control that are not met; without recommended packages, waiting for another apt
# or dpkg that holds the lock. Where everything is installed it downloads nothing and needs
# no root; otherwise it runs apt as root (or with sudo). It names what it installs.
#
#   scripts/install-missing.sh [--build-dep <source tree>] <package...>
set -euo pipefail

build_dep=
if [ "${1:-}" = --build-dep ]; then
    [ $# -ge 2 ] || { echo "usage: $0 [--build-dep <source tree>] <package...>" >&2; exit 2; }
    build_dep=$(cd "$2" && pwd)
    shift 2
fi

missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
# What the build dependencies leave unmet (also everything, while dpkg-dev is missing).
unmet=
if [ -n "$build_dep" ]; then
    unmet=$(cd "$build_dep" && dpkg-checkbuilddeps 2>&1) || unmet=${unmet:-unmet}
fi
[ ${#missing[@]} -gt 0 ] || [ -n "$unmet" ] || exit 0

echo "Installing:${missing[*]:+ ${missing[*]}}${unmet:+ (and the build dependencies of $build_dep)}"
sudo=$([ "$(id -u)" = 0 ] || echo sudo)
apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -qq --no-install-recommends
     -o DPkg::Lock::Timeout=900)
$sudo apt-get update -qq -o DPkg::Lock::Timeout=900
[ ${#missing[@]} = 0 ] || "${apt[@]}" install "${missing[@]}"
[ -z "$unmet" ] || "${apt[@]}" build-dep "$build_dep"
