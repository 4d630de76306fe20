#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The application title comes from the executable's file name: a copy named
# SOLVER is "Solver" to the desktop (window class), while the main window's
# caption stays "Form1".
#   shell_title.sh <gleichung>
set -u
. "$(dirname "$0")/e2e_lib.sh"

start_copy "$1" SOLVER
wait_for_main_window
window=$WINDOW

class=$(window_property "$window" WM_CLASS)
[ "$class" = '"SOLVER", "Solver"' ] || fail "WM_CLASS is $class, expected \"SOLVER\", \"Solver\""
name=$(window_property "$window" _NET_WM_NAME)
[ "$name" = '"Form1"' ] || fail "_NET_WM_NAME is $name, expected \"Form1\""
icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o "Icon ([0-9]* x [0-9]*)" | tr "\n" " ")
case "$icon" in *"Icon (32 x 32)"*"Icon (64 x 64)"*) ;; *) fail "the window does not carry the icon in 32 and 64 pixels: $icon" ;; esac

close_window "$window"
finish
