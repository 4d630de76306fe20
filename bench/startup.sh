#!/usr/bin/env bash
# Runs the start-up benchmark in a private virtual X server (no window manager).
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-11}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  "$build/bench/bench_startup" --runs "$runs" "$build/app/gleichung" "$build/bench/minimal_window"
