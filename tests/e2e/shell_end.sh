#!/bin/bash
# The program ends with exit code 0, asking nothing, when its window is
# closed through the window manager.
#   shell_end.sh <gleichung> alt-f4|close-request|minimise-restore
set -u
. "$(dirname "$0")/e2e_lib.sh"
program=$1
how=$2

start_program "$program"
window=$(wait_for_window Form1)
[ -n "$window" ] || { fail "no window \"Form1\" appeared"; finish; }
wait_for_active "$window" || fail "the window did not get the focus"

case "$how" in
  alt-f4)
    # Real key presses (XTEST), which the window manager's own binding takes.
    xdotool key --clearmodifiers alt+F4
    ;;
  close-request)
    # What the title bar's close button does: the window manager is asked to
    # close the window and sends it WM_DELETE_WINDOW.
    wmctrl -i -c "$window" || fail "wmctrl could not ask to close the window"
    ;;
  minimise-restore)
    xdotool windowminimize --sync "$window" 2>/dev/null
    timeout 5 bash -c "until xprop -id $window WM_STATE | grep -q Iconic; do sleep 0.1; done" ||
      fail "the window was not minimised"
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended when minimised"
    wmctrl -i -a "$window"
    timeout 5 bash -c "until xprop -id $window WM_STATE | grep -q Normal; do sleep 0.1; done" ||
      fail "the window was not restored"
    wmctrl -i -c "$window"
    ;;
  *)
    fail "unknown way to end: $how"
    finish
    ;;
esac

if wait_for_exit "$PROGRAM_PID" 10; then
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
else
  fail "the program did not end within 10 s"
fi
finish
