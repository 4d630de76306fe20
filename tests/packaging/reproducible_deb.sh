#!/bin/bash
# The package is reproducible: the source tree is configured and built a second
# time, later and in another build folder, without a compiler cache (a cache
# would hand back the first build's objects), and its package must be the same
# bytes as the first one. Only what the package holds is built.
#   reproducible_deb.sh <cmake> <cpack> <source dir> <directory holding the first package>
#                       <scratch parent dir> [cmake options of the first build...]
# On a difference it names the archive members and the files that differ.
set -u
cmake=$1 cpack=$2 src=$3 first_dir=$4 scratch_parent=$5
shift 5

firsts=("$first_dir"/gleichung_*.deb)
[ ${#firsts[@]} = 1 ] && [ -f "${firsts[0]}" ] || { echo "FAIL: no first package in $first_dir" >&2; exit 1; }
first=${firsts[0]}

mkdir -p "$scratch_parent"
work=$(mktemp -d "$scratch_parent/second.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
build=$work/another-build-folder

log=$work/build.log
run() { "$@" >>"$log" 2>&1 || { cat "$log" >&2; echo "FAIL: $*" >&2; exit 1; }; }
run env -u CMAKE_CXX_COMPILER_LAUNCHER "$cmake" -S "$src" -B "$build" "$@" \
  -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
run "$cmake" --build "$build" --target gleichung -j "$(nproc)"
run "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb"
seconds=("$work"/deb/gleichung_*.deb)
second=${seconds[0]}
[ -f "$second" ] || { cat "$log" >&2; echo "FAIL: the second build made no package" >&2; exit 1; }

if cmp -s "$first" "$second"; then
  echo "identical: $(basename "$first") ($(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-16)...)"
  exit 0
fi

echo "FAIL: two builds of the same commit give different packages" >&2
for side in a b; do mkdir -p "$work/$side"; done
(cd "$work/a" && ar x "$first") && (cd "$work/b" && ar x "$second")
echo "archive members:" >&2
for m in $(ar t "$first"); do
  cmp -s "$work/a/$m" "$work/b/$m" && echo "  same      $m" >&2 || echo "  DIFFERENT $m" >&2
done
for part in control data; do
  ta=$(ls "$work/a/$part".tar.* 2>/dev/null) tb=$(ls "$work/b/$part".tar.* 2>/dev/null)
  [ -f "$ta" ] && [ -f "$tb" ] || continue
  diff <(tar -tvf "$ta" --full-time --numeric-owner) <(tar -tvf "$tb" --full-time --numeric-owner) >&2 &&
    echo "$part: same names, modes, owners, sizes and times" >&2
  mkdir -p "$work/a/$part.x" "$work/b/$part.x"
  tar -xf "$ta" -C "$work/a/$part.x" && tar -xf "$tb" -C "$work/b/$part.x"
  diff -r -q "$work/a/$part.x" "$work/b/$part.x" >&2
done
exit 1
