#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The package is reproducible: the source tree is configured and built twice,
# one after the other, in two build folders at different depths, without a
# compiler cache (a cache would hand back the first build's objects and may
# rewrite paths), and the two packages must be the same bytes. Only what the
# package holds is built.
#   reproducible_deb.sh <cmake> <cpack> <source dir> <scratch parent dir> [cmake options...]
# On a difference it names the archive members and the files that differ.
set -u
cmake=$1 cpack=$2 src=$3 scratch_parent=$4
shift 4

mkdir -p "$scratch_parent"
work=$(mktemp -d "$scratch_parent/run.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
log=$work/build.log

# package <build folder> <package folder>
package() {
  local build=$1 out=$2
  env -u CMAKE_CXX_COMPILER_LAUNCHER "$cmake" -S "$src" -B "$build" "${options[@]}" \
    -DCMAKE_CXX_COMPILER_LAUNCHER= -DGLEICHUNG_CCACHE=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >>"$log" 2>&1 &&
    "$cmake" --build "$build" --target gleichung gleichung_icon_files -j "$(nproc)" >>"$log" 2>&1 &&
    "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >>"$log" 2>&1 ||
    { cat "$log" >&2; echo "FAIL: building the package in $build" >&2; exit 1; }
  rm -rf "$out/_CPack_Packages"
}
options=("$@")
package "$work/first" "$work/deb-first"
sleep 1 # the second build is later by at least a second whatever the machine's speed
package "$work/a/deeper/second" "$work/deb-second"
first=$(ls "$work"/deb-first/gleichung_*.deb) second=$(ls "$work"/deb-second/gleichung_*.deb)

if cmp -s "$first" "$second"; then
  echo "identical: $(basename "$first") ($(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-16)...)"
  exit 0
fi

echo "FAIL: two builds of the same commit give different packages" >&2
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
