#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# A session whose window manager is slow to start is still usable: a program
# started in it gets its window mapped and active. The window manager is held
# up for a few seconds in the middle of its start, after it has announced
# itself; a window mapped then would never be managed unless the session
# waited for the window manager to run.
#   session_slow_window_manager.sh <gleichung>
set -u
here=$(dirname "$0")
export X11SESSION_WM_WRAPPER="bash $here/slow_window_manager.sh"
exec bash "$here/x11session.sh" bash -c '
  . "$0"
  start_program "$1"
  wait_for_main_window
  wait_for_active "$WINDOW" || fail "the window did not become active"
  finish' "$here/e2e_lib.sh" "$1"
