#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The scenario of wayland_scenario.cpp in the real program on the wayland
# platform: it maps its window as the program does, runs, and ends with 0
# after Ende.
#   wayland_scenario.sh <gleichung_wayland_scenario>     (inside waylandsession.sh)
set -u
. "$(dirname "$0")/wayland_lib.sh"

# The headless compositor has no seat, and the toolkit's Wayland input
# method support shows its on-screen keyboard through the seat on every
# click into an edit box (and fails without one). No person can click without
# a seat, so only the injected clicks meet this; they go without input method.
QT_IM_MODULE=none "$1" 2>"$E2E_TMP/scenario.log" &
pid=$!
wait_for_toplevel Form1 30 >/dev/null || fail "no toplevel titled \"Form1\" was mapped within 30 s"
if wait_for_exit "$pid" 60; then
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
else
  fail "the scenario did not end within 60 s"
fi
cat "$E2E_TMP/scenario.log" >&2
grep -q '^FAIL' "$E2E_TMP/scenario.log" && E2E_FAILED=1
exit "$E2E_FAILED"
