#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# A main window that cannot be created (or, with --fail-on-show, cannot be
# shown): the "Anwendungsfehler" box appears with the focus, it is the
# program's only window on the screen, and after OK the program ends with
# exit code 1. The text of the box (and its Ctrl+C copy) is checked by the
# shell's own tests, which read it from the same start-up path.
#   shell_fatal.sh <gleichung_fatal_probe> [--fail-on-show]
set -u
. "$(dirname "$0")/e2e_lib.sh"
probe=$1
mode=${2:-}

start_program "$probe" $mode
box=$(wait_for_window Anwendungsfehler)
[ -n "$box" ] || { fail "no box \"Anwendungsfehler\" appeared"; finish; }
wait_for_active "$box" || fail "the box did not get the focus"

# Only the box: a main window that was created (and perhaps shown) before the
# error is gone from the screen.
shown=$(search_windows --onlyvisible --pid "$PROGRAM_PID" | sort)
[ "$shown" = "$box" ] || fail "the program shows other windows beside the box: $(
  for w in $shown; do [ "$w" = "$box" ] || printf '%s ' "$(window_property "$w" _NET_WM_NAME)"; done)"

xdotool key --clearmodifiers Return
expect_exit 1 OK
finish
