#!/bin/bash
# A person at the keyboard: solves an equation, reads both roots back the way
# a user can (Tab into the result box selects its text, Ctrl+C copies it),
# meets the error box and dismisses it, clears with "Werte löschen" and ends
# with Ende. The session runs under a German locale, so roots show ",".
#   behaviour_keyboard.sh <gleichung>
set -u
. "$(dirname "$0")/e2e_lib.sh"

key() { xdotool key --clearmodifiers --delay 40 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 30 -- "$1"; }
# Copies the selection of the focused box and prints the clipboard.
copied() {
  printf '' | xclip -selection clipboard -i >/dev/null 2>&1
  key ctrl+c
  for _ in $(seq 30); do
    text=$(xclip -o -selection clipboard 2>/dev/null)
    [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}
expect() { [ "$2" = "$3" ] || fail "$1: got \"$2\", expected \"$3\""; }

start_program "$1"
window=$(wait_for_window Form1)
[ -n "$window" ] || { fail "no window \"Form1\" appeared"; finish; }
wait_for_active "$window" || fail "the window did not get the focus"
sleep 0.3

# Edit_a holds the focus with its "0" selected: typing replaces it.
type_text "1";   key Tab
type_text "-3";  key Tab
type_text "2,0"; key Tab
key Return                  # Rechnen, focused after Edit_c
sleep 0.3
# Rechnen is gone and nothing is focused: Tab starts at Edit_a; the result
# boxes follow neu and Ende, the right-hand one (x2) first.
key Tab Tab Tab Tab Tab Tab
expect "x2" "$(copied)" "1,00"
key Tab
expect "x1" "$(copied)" "2,00"

# Werte löschen follows Edit_c; from Edit_x1 the cycle wraps round to it.
key Tab Tab Tab Tab
key Return
sleep 0.3
expect "Edit_a after Werte löschen" "$(copied)" "0"

# An invalid coefficient: the error box names the text as typed.
type_text "1x"; key Tab Tab Tab
key Return
box=$(wait_for_window gleichung)
[ -n "$box" ] || { fail "no error box captioned \"gleichung\" appeared"; finish; }
wait_for_active "$box" 5 || fail "the error box did not get the focus"
# The message box copies its caption, text and buttons with Ctrl+C.
box_text=$(copied)
grep -qF "'1x' ist kein gültiger Gleitkommawert." <<<"$box_text" ||
  fail "the error box does not show the message: $box_text"
key Return
timeout 5 bash -c "while xdotool search --onlyvisible --name '^gleichung\$' >/dev/null 2>&1; do sleep 0.1; done" ||
  fail "the error box did not close on Return"
wait_for_active "$window" 5 || fail "the main window is not active again after the box"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended after the error"
sleep 0.3

# Back in the window nothing held the focus, so Edit_a got it: Werte löschen
# is three Tabs away, and after it Ende is four.
key Tab Tab Tab
key Return
sleep 0.3
expect "Edit_a after the error and Werte löschen" "$(copied)" "0"
key Tab Tab Tab Tab
key Return

if wait_for_exit "$PROGRAM_PID" 10; then
  expect "exit code" "$EXIT_CODE" "0"
else
  fail "Ende did not end the program"
fi
finish
