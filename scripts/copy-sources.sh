#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Copies the source tree's files into a folder (made where missing): in a git checkout the
# files git would commit, tracked and new ones that exist, nothing ignored (build folders,
# caches); elsewhere everything but the build folders.
#   scripts/copy-sources.sh <source tree> <folder>
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 <source tree> <folder>" >&2; exit 2; }
src=$1 dest=$2
mkdir -p "$dest"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$src" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -xf - -C "$dest"
else
    tar -C "$src" --exclude='./build*' -cf - . | tar -xf - -C "$dest"
fi
