#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The package is reproducible: this build's package (made by packaging.deb_build)
# and the package of a second build of the same sources, configured with the same
# options, are the same bytes. The second build is made later, from a copy of the
# source tree in another folder, with nothing handed back by a compiler cache: the
# copy and its build folder lie at the same places below a scratch folder as the
# originals do below /, so a cache, which names source files relative to the build
# folder, hands the compiler the same relative names, and without one the absolute
# names differ and only the build's path maps keep them out of the objects. Only what
# the package holds is built.
#   reproducible_deb.sh <cmake> <cpack> <source dir> <build dir> <first package dir>
#                       <scratch parent dir> [cmake options...]
# On a difference it names the archive members and the files that differ.
set -u
cmake=$1 cpack=$2 src=$3 build=$4 first_dir=$5 scratch_parent=$6
shift 6
options=("$@")

mkdir -p "$scratch_parent"
work=$(mktemp -d "$scratch_parent/run.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
log=$work/build.log
first=$(ls "$first_dir"/gleichung_*.deb 2>/dev/null | head -n 1)
[ -n "$first" ] || { echo "FAIL: no package in $first_dir (packaging.deb_build)" >&2; exit 1; }

copy=$work/tree$src second=$work/tree$build
"$src/scripts/copy-sources.sh" "$src" "$copy" || { echo "FAIL: copying the source tree" >&2; exit 1; }

# An empty cache of its own: every object is compiled anew.
CCACHE_DIR=$work/ccache "$cmake" -S "$copy" -B "$second" "${options[@]}" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >>"$log" 2>&1 &&
  CCACHE_DIR=$work/ccache "$cmake" --build "$second" --target gleichung gleichung_icon_files \
    -j "$(nproc)" >>"$log" 2>&1 &&
  "$cpack" --config "$second/CPackConfig.cmake" -G DEB -B "$work/deb-second" >>"$log" 2>&1 ||
  { cat "$log" >&2; echo "FAIL: building the package in $second" >&2; exit 1; }
second=$(ls "$work"/deb-second/gleichung_*.deb)

if cmp -s "$first" "$second"; then
  echo "identical: $(basename "$first") ($(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-16)...)"
  exit 0
fi

echo "FAIL: two builds of the same sources give different packages" >&2
for side in a b; do mkdir -p "$work/cmp-$side"; done
(cd "$work/cmp-a" && ar x "$first") && (cd "$work/cmp-b" && ar x "$second")
echo "archive members:" >&2
for m in $(ar t "$first"); do
  cmp -s "$work/cmp-a/$m" "$work/cmp-b/$m" && echo "  same      $m" >&2 || echo "  DIFFERENT $m" >&2
done
for part in control data; do
  ta=$(ls "$work/cmp-a/$part".tar.* 2>/dev/null) tb=$(ls "$work/cmp-b/$part".tar.* 2>/dev/null)
  [ -f "$ta" ] && [ -f "$tb" ] || continue
  diff <(tar -tvf "$ta" --full-time --numeric-owner) <(tar -tvf "$tb" --full-time --numeric-owner) >&2 &&
    echo "$part: same names, modes, owners, sizes and times" >&2
  mkdir -p "$work/cmp-a/$part.x" "$work/cmp-b/$part.x"
  tar -xf "$ta" -C "$work/cmp-a/$part.x" && tar -xf "$tb" -C "$work/cmp-b/$part.x"
  diff -r -q "$work/cmp-a/$part.x" "$work/cmp-b/$part.x" >&2
done
exit 1
