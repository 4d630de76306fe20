#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The names the desktop shows: a copy named X[*]Y is "X[*]y", "[*]" included,
# as the icon name of its window (_NET_WM_ICON_NAME, which X11 task bars may
# show apart from the caption) and as the caption of its error boxes; the
# caption of the main window stays "Form1". Two runs are two task-bar entries.
#   shell_task_bar_name.sh <gleichung>
set -u
. "$(dirname "$0")/e2e_lib.sh"

TITLE='X[*]y'
TITLE_PATTERN='X\[\*\]y'

# The first run, and a second one beside it.
start_copy "$1" 'X[*]Y'
first_pid=$PROGRAM_PID
wait_for_main_window 30
first=$WINDOW
"$COPY" >"$E2E_TMP/second.out" 2>&1 &
second_pid=$!
deadline=$((SECONDS + 30))
while [ "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | wc -l)" -lt 2 ] &&
  [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.1
done
windows=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null)
[ "$(wc -l <<<"$windows")" = 2 ] || fail "two runs do not show two windows"
clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null)
for window in $windows; do
  grep -qi "$(printf '0x%x' "$window")" <<<"$clients" ||
    fail "window $window is no entry of the window manager's client list"
  [ "$(window_property "$window" _NET_WM_ICON_NAME)" = "\"$TITLE\"" ] ||
    fail "_NET_WM_ICON_NAME is $(window_property "$window" _NET_WM_ICON_NAME), expected \"$TITLE\""
  [ "$(window_property "$window" _NET_WM_NAME)" = '"Form1"' ] ||
    fail "_NET_WM_NAME is $(window_property "$window" _NET_WM_NAME), expected \"Form1\""
done
kill "$second_pid" 2>/dev/null
wait "$second_pid" 2>/dev/null

# An error box of the first run.
xdotool windowactivate --sync "$first" 2>/dev/null
wait_for_active "$first" 30 || fail "the window did not get the focus"
click_at "$first" $EDIT_A
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "x"
click_at "$first" $RECHNEN
box=$(wait_for_window "$TITLE_PATTERN" 30)
[ -n "$box" ] || { fail "no error box captioned \"$TITLE\" appeared"; finish; }
[ "$(window_property "$box" _NET_WM_NAME)" = "\"$TITLE\"" ] ||
  fail "the box is captioned $(window_property "$box" _NET_WM_NAME), expected \"$TITLE\""
xdotool windowactivate --sync "$box" 2>/dev/null
wait_for_active "$box" 30 || fail "the error box did not get the focus"
xdotool key --clearmodifiers Return
wait_for_no_window "$TITLE_PATTERN" 30 || fail "the error box did not close on Return"

PROGRAM_PID=$first_pid
xdotool windowactivate --sync "$first" 2>/dev/null
click_at "$first" $ENDE
expect_exit 0 Ende 30
finish
