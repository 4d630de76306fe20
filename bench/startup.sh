#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Runs the start-up benchmark in a private virtual X server (no window manager,
# started as the tests start theirs):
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
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
export X11SESSION_WINDOW_MANAGER=none
session=$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/x11session.sh
programs=("$build/app/gleichung" "$build/bench/gleichung_translated"
          "$build/bench/plain_window" "$build/bench/minimal_window")
"$session" "$build/bench/bench_startup" --runs "$runs" "${programs[@]}"
if command -v valgrind >/dev/null; then
  "$session" "$build/bench/bench_startup" --instructions --runs "$instruction_runs" \
    "${programs[@]}"
else
  echo "valgrind is not installed: no instruction counts"
fi
