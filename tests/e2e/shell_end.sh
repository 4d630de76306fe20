#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The program ends with exit code 0, asking nothing, when its window is
# closed through the window manager.
#   shell_end.sh <gleichung> alt-f4|close-request|minimise-restore
set -u
. "$(dirname "$0")/e2e_lib.sh"
program=$1
how=$2

window_state_is() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "$2"; }

start_program "$program"
wait_for_main_window
window=$WINDOW
# The window takes the focus at start by itself (Alt+F4 below goes to it).
wait_for_active "$window" || fail "the main window did not get the focus at start"

case "$how" in
  alt-f4)
    # Real key presses (XTEST), which the window manager's own binding takes.
    xdotool key --clearmodifiers alt+F4
    expect_exit 0 Alt+F4
    ;;
  close-request)
    # What the title bar's close button does: the window manager is asked to
    # close the window and sends it WM_DELETE_WINDOW.
    close_window "$window"
    ;;
  minimise-restore)
    xdotool windowminimize --sync "$window" 2>/dev/null
    wait_until "$E2E_WAIT" window_state_is "$window" Iconic || fail "the window was not minimised"
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended when minimised"
    # Restored as from the task bar: the window manager is asked to activate it.
    wmctrl -i -a "$window"
    wait_until "$E2E_WAIT" window_state_is "$window" Normal || fail "the window was not restored"
    wait_for_active "$window" || fail "the restored window is not active"
    close_window "$window"
    ;;
  *)
    fail "unknown way to end: $how"
    ;;
esac
finish
