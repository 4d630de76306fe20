# Helpers for end-to-end tests; source it inside x11session.sh.
# Every wait has a time limit, so a test fails instead of hanging.

E2E_FAILED=0
fail() { echo "FAIL: $*" >&2; E2E_FAILED=1; }

# start_program <binary> [arguments...]: starts it in the background; sets PROGRAM_PID.
start_program() {
  "$@" >"$E2E_TMP/program.out" 2>&1 &
  PROGRAM_PID=$!
}

# wait_for_window <exact title> [seconds]: prints the id of the first visible
# window with that title.
wait_for_window() {
  timeout "${2:-10}" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}

# wait_for_active <window id> [seconds]: waits until that window has the focus.
wait_for_active() {
  local deadline=$((SECONDS + ${2:-5}))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    xdotool windowactivate "$1" 2>/dev/null
    sleep 0.1
  done
  return 1
}

# wait_for_exit <pid> [seconds]: sets EXIT_CODE to the program's exit code;
# kills it and returns 1 when it does not end in time.
wait_for_exit() {
  local deadline=$((SECONDS + ${2:-10}))
  while kill -0 "$1" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      kill -9 "$1" 2>/dev/null
      wait "$1" 2>/dev/null
      EXIT_CODE=""
      return 1
    fi
    sleep 0.1
  done
  wait "$1"
  EXIT_CODE=$?
  return 0
}

# stop_program: ends a program that is still running (after a failed check).
stop_program() {
  if [ -n "${PROGRAM_PID:-}" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
    kill -9 "$PROGRAM_PID" 2>/dev/null
    wait "$PROGRAM_PID" 2>/dev/null
  fi
}

# window_property <window id> <property>: the property's value as xprop prints it.
window_property() {
  xprop -id "$1" "$2" 2>/dev/null | sed -e 's/^[^=]*= //'
}

# finish: ends the test with the collected result.
finish() {
  stop_program
  if [ "$E2E_FAILED" -ne 0 ]; then
    echo "--- program output ---" >&2
    cat "$E2E_TMP/program.out" >&2 2>/dev/null
  fi
  exit "$E2E_FAILED"
}

# click_at <window id> <x> <y>: a left click at a point of the window's client
# area (xdotool's --window offsets depend on the frame the window manager adds).
click_at() {
  local info left top
  info=$(xwininfo -id "$1" 2>/dev/null)
  left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  xdotool mousemove --sync $((left + $2)) $((top + $3)) click 1
}
