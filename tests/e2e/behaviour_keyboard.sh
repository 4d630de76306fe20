#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# A person at the keyboard: solves an equation, reads both roots back the way
# a user can (Tab into the result box selects its text, Ctrl+C copies it),
# meets the error box and dismisses it, clears with "Werte löschen" and ends
# with Ende. The session runs under a German locale, so roots show ",".
#   behaviour_keyboard.sh <gleichung>
#
# Nothing here activates a window: the program has to give the focus to its
# main window at start and back to it after the box, or the keys go nowhere.
set -u
. "$(dirname "$0")/e2e_lib.sh"

# The program handles the keys in the order they arrive, so a key that
# follows another needs no pause: each is handled after the one before.
key() { xdotool key --clearmodifiers --delay 40 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 30 -- "$1"; }
# Copies the selection of the focused box and prints the clipboard.
copied() { copy_with ctrl+c; }
expect() { [ "$2" = "$3" ] || fail "$1: got \"$2\", expected \"$3\""; }

start_program "$1"
wait_for_main_window
window=$WINDOW
wait_for_active "$window" || { fail "the main window did not get the focus at start"; finish; }

# Edit_a holds the focus with its "0" selected: typing replaces it.
type_text "1";   key Tab
type_text "-3";  key Tab
type_text "2,0"; key Tab
key Return                  # Rechnen, focused after Edit_c
# Rechnen is gone and nothing is focused: Tab starts at Edit_a; the result
# boxes follow neu and Ende, the right-hand one (x2) first.
key Tab Tab Tab Tab Tab Tab
expect "x2" "$(copied)" "1,00"
key Tab
expect "x1" "$(copied)" "2,00"

# Werte löschen follows Edit_c; from Edit_x1 the cycle wraps round to it.
key Tab Tab Tab Tab
key Return
expect "Edit_a after Werte löschen" "$(copied)" "0"

# An invalid coefficient: the error box names the text as typed.
type_text "1x"; key Tab Tab Tab
key Return
box=$(wait_for_window gleichung)
[ -n "$box" ] || { fail "no error box captioned \"gleichung\" appeared"; finish; }
wait_for_active "$box" || fail "the error box did not get the focus"
# The message box copies its caption, text and buttons with Ctrl+C.
box_text=$(copied)
grep -qF "'1x' ist kein gültiger Gleitkommawert." <<<"$box_text" ||
  fail "the error box does not show the message: $box_text"
key Return
wait_for_no_window gleichung || fail "the error box did not close on Return"
wait_for_active "$window" || { fail "the main window is not active again after the box"; finish; }
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended after the error"

# Back in the window nothing held the focus, so Edit_a got it: Werte löschen
# is three Tabs away, and after it Ende is four.
key Tab Tab Tab
key Return
expect "Edit_a after the error and Werte löschen" "$(copied)" "0"
key Tab Tab Tab Tab
key Return

expect_exit 0 Ende
finish
