#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# An error of a click handler opens the error box captioned with the
# application title (a copy named SOLVER gives "Solver"); after OK the main
# window is active again, and Ende ends the program with exit code 0.
#   shell_error_box.sh <gleichung>
set -u
. "$(dirname "$0")/e2e_lib.sh"

start_copy "$1" SOLVER
wait_for_main_window
window=$WINDOW
wait_for_active "$window" || fail "the main window did not get the focus at start"

# A coefficient that is no number, then Rechnen.
click_at "$window" $EDIT_A
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "x"
click_at "$window" $RECHNEN

box=$(wait_for_window Solver)
[ -n "$box" ] || { fail "no error box captioned \"Solver\" appeared"; finish; }
[ "$(window_property "$box" _NET_WM_NAME)" = '"Solver"' ] || fail "the box is not captioned \"Solver\""
wait_for_active "$box" || fail "the error box did not get the focus"

xdotool key --clearmodifiers Return
wait_for_no_window Solver || fail "the error box did not close on Return"
wait_for_active "$window" || fail "the main window is not active after the box"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended after the error"

click_at "$window" $ENDE
expect_exit 0 Ende
finish
