#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# Builds the Debian package into a directory of its own.
#   build_deb.sh <cpack> <CPackConfig.cmake> <output dir>
set -eu
cpack=$1 config=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$config" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
# The staging tree is not needed once the package exists.
rm -rf "$out/_CPack_Packages"
ls "$out"/gleichung_*.deb
