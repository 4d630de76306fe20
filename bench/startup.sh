#!/usr/bin/env bash
# Runs the start-up benchmark in a private virtual X server (no window manager):
# time and memory, then instructions counted by callgrind, for gleichung (as it
# is and with the toolkit's translations loaded) against the plain window with
# the same content and the minimal one-label window.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS] [INSTRUCTION_RUNS]
# Under de_DE.UTF-8, where the translations exist; valgrind must be installed
# for the instruction counts.
set -euo pipefail
build=${1:-build}
runs=${2:-11}
instruction_runs=${3:-3}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
programs=("$build/app/gleichung" "$build/bench/gleichung_translated"
          "$build/bench/plain_window" "$build/bench/minimal_window")
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  "$build/bench/bench_startup" --runs "$runs" "${programs[@]}"
if command -v valgrind >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    "$build/bench/bench_startup" --instructions --runs "$instruction_runs" "${programs[@]}"
else
  echo "valgrind is not installed: no instruction counts"
fi
