#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Builds the fuzz targets with clang++ and runs each for N seconds (default
# 30) from its seed corpus, as many at once as there are processors (JOBS to
# choose): each target gets the same time, the run is shorter. Fails on any
# crash, sanitizer report or broken invariant; the reproducer is left in
# build-fuzz/run/<target>/crash-*.
#   fuzz/run.sh [seconds]        BUILD_FUZZ=<dir> to build elsewhere
set -euo pipefail
seconds="${1:-30}"
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD_FUZZ:-$here/../build-fuzz}"
jobs="${JOBS:-$(nproc)}"
targets=(fuzz_parse fuzz_format fuzz_solve fuzz_xsettings)

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs"

# One target; its output goes to run/<target>/log, its exit status to run/<target>/status.
fuzz() {
  local target=$1 work="$build/run/$1" rc=0
  # The parser's rules for very long texts need about 5,200 digits.
  local max_len=4096
  [ "$target" = fuzz_parse ] && max_len=8192
  mkdir -p "$work/corpus"
  rm -f "$work/status"
  # New inputs go to the working corpus; the seeds in the tree stay as they are.
  (cd "$work" && "$build/$target" -max_total_time="$seconds" -max_len="$max_len" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      corpus "$here/corpus/$target" >"$work/log" 2>&1) || rc=$?
  echo "$rc" >"$work/status"
}

echo "== ${#targets[@]} targets, $seconds s each, $jobs at once"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
wait

status=0
for target in "${targets[@]}"; do
  work="$build/run/$target"
  echo "== $target: $seconds s"
  if [ "$(cat "$work/status" 2>/dev/null)" != 0 ]; then
    echo "!! $target failed:"
    grep -A25 -m1 -E 'INVARIANT|ERROR|runtime error|deadly signal' "$work/log" || tail -40 "$work/log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$work/log" | tr '\n' ' ' || true
  echo
done
exit "$status"
