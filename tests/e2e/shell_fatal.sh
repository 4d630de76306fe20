#!/bin/bash
# A main window that cannot be created: the "Anwendungsfehler" box appears
# (and no main window), and after OK the program ends with exit code 1.
# The text of the box is checked by the shell's own tests.
#   shell_fatal.sh <gleichung_fatal_probe>
set -u
. "$(dirname "$0")/e2e_lib.sh"

start_program "$1"
box=$(wait_for_window Anwendungsfehler)
[ -n "$box" ] || { fail "no box \"Anwendungsfehler\" appeared"; finish; }
wait_for_active "$box" || fail "the box did not get the focus"
[ -z "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null)" ] || fail "a main window is shown"

xdotool key --clearmodifiers Return
if wait_for_exit "$PROGRAM_PID" 10; then
  [ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE, expected 1"
else
  fail "the program did not end after OK"
fi
finish
