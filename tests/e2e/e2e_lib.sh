# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Helpers for end-to-end tests; source it inside x11session.sh.
#
# Every wait waits for the event itself, polling, with a generous limit
# (E2E_WAIT seconds, 30 unless set), so that a slow or loaded machine makes a
# test slower but never red, and a test fails instead of hanging.
#
# Setting up and asserting are kept apart: activate_window acts as a person
# would (a click on the window); the wait_for_* helpers only watch.

E2E_WAIT=${E2E_WAIT:-30}
E2E_FAILED=0
fail() { echo "FAIL: $*" >&2; E2E_FAILED=1; }

. "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/xsettings_lib.sh"

# start_program <binary> [arguments...]: starts it in the background; sets PROGRAM_PID.
start_program() {
  "$@" >"$E2E_TMP/program.out" 2>&1 &
  PROGRAM_PID=$!
}

# start_copy <binary> <name>: starts a copy of the binary under another name
# (the application title comes from it); sets COPY to its path and PROGRAM_PID.
start_copy() {
  mkdir -p "$E2E_TMP/bin"
  COPY="$E2E_TMP/bin/$2"
  cp "$1" "$COPY"
  start_program "$COPY"
}

# search_windows <xdotool search options...>: the ids xdotool search finds.
# A search stops with an X error (BadWindow) when some window vanishes while it
# walks the window tree; then it looks again.
search_windows() {
  local found
  for _ in $(seq 50); do
    found=$(xdotool search "$@" 2>"$E2E_TMP/search.err")
    grep -q 'X Error' "$E2E_TMP/search.err" || { printf '%s' "$found"; return; }
  done
  fail "xdotool search $* kept failing: $(head -n1 "$E2E_TMP/search.err")"
  return 1
}

# visible_window <exact title>: prints the id of the first visible window with
# that title, or nothing.
visible_window() { search_windows --onlyvisible --name "^$1\$" | head -n1; }
window_shown() { [ -n "$(visible_window "$1")" ]; }

# wait_for_window <exact title> [seconds]: prints the id of the first visible
# window with that title.
wait_for_window() {
  wait_until "${2:-$E2E_WAIT}" window_shown "$1" && visible_window "$1"
}
no_window_shown() { ! window_shown "$1"; }

# wait_for_main_window [seconds]: sets WINDOW to the id of the program's main
# window ("Form1") once it is visible; ends the test when none appears.
wait_for_main_window() {
  WINDOW=$(wait_for_window Form1 "${1:-$E2E_WAIT}")
  [ -n "$WINDOW" ] || { fail "no window \"Form1\" appeared"; finish; }
}

# wait_for_no_window <exact title> [seconds]: waits until no window with that
# title is visible.
wait_for_no_window() {
  wait_until "${2:-$E2E_WAIT}" no_window_shown "$1"
}

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# wait_for_active <window id> [seconds]: an assertion: waits until that window
# is the active one. It only watches; it never activates anything.
wait_for_active() {
  wait_until "${2:-$E2E_WAIT}" is_active "$1"
}

# activate_window <window id>: set-up, where a person would click on the
# window: asks the window manager once to activate it and waits until it is.
activate_window() {
  xdotool windowactivate "$1" 2>/dev/null
  wait_for_active "$1"
}

# wait_for_exit <pid> [seconds]: sets EXIT_CODE to the program's exit code;
# kills it and returns 1 when it does not end in time.
wait_for_exit() {
  if ! wait_until "${2:-$E2E_WAIT}" process_ended "$1"; then
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    EXIT_CODE=""
    return 1
  fi
  wait "$1"
  EXIT_CODE=$?
  return 0
}

# expect_exit <code> <after what> [seconds]: waits for the program
# ($PROGRAM_PID) to end and checks its exit code; one that does not end in
# time is killed and the test fails.
expect_exit() {
  local limit=${3:-$E2E_WAIT}
  if wait_for_exit "$PROGRAM_PID" "$limit"; then
    [ "$EXIT_CODE" = "$1" ] || fail "exit code $EXIT_CODE after $2, expected $1"
  else
    fail "the program did not end within $limit s after $2"
  fi
}

# close_window <window id> [what]: closes the program's window as the close
# button of its title bar does (the window manager sends it WM_DELETE_WINDOW)
# and expects the program to end with exit code 0; "what" goes into the
# messages (which run of the test it was).
close_window() {
  wmctrl -i -c "$1" || fail "wmctrl could not ask to close the window${2:+ ($2)}"
  expect_exit 0 "closing its window${2:+ ($2)}"
}

# set_desktop_theme <GTK theme name>: the session's settings daemon publishes
# that theme, as a desktop's does when the user picks another one (inside
# x11session.sh with X11SESSION_XSETTINGS set); returns once the X display
# carries it, so a program started after it finds it there.
set_desktop_theme() {
  write_xsettings "$X11SESSION_XSETTINGS_CONF" "$1"
  kill -HUP "$X11SESSION_XSETTINGS_PID"
  wait_until "$E2E_WAIT" theme_published "$1" ||
    fail "the settings daemon did not publish the theme $1: $(dump_xsettings 2>&1)"
}
# theme_published <GTK theme name>: the display's settings name that theme
# (dump_xsettings, xsettingsd's reader, prints them as its configuration reads).
theme_published() { dump_xsettings 2>/dev/null | grep -qxF "Net/ThemeName \"$1\""; }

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

# process_state <pid>: its scheduler state, CPU time and what it waits in.
process_state() {
  local stat
  stat=$(sed 's/^.*) //' "/proc/$1/stat")
  echo "state $(cut -d' ' -f1 <<<"$stat"), CPU time" \
    "$(( ($(cut -d' ' -f12 <<<"$stat") + $(cut -d' ' -f13 <<<"$stat")) / $(getconf CLK_TCK) )) s," \
    "waiting in $(cat "/proc/$1/wchan" 2>/dev/null)"
}

# describe_program: what the program and the screen look like now, for the
# report of a failed check (a slow start and a hang look alike otherwise).
describe_program() {
  echo "--- state after $SECONDS s of the test ---"
  if [ -n "${PROGRAM_PID:-}" ] && [ -r "/proc/$PROGRAM_PID/stat" ]; then
    echo "program $PROGRAM_PID runs: $(process_state "$PROGRAM_PID")"
    echo "its windows: $(for w in $(search_windows --pid "$PROGRAM_PID"); do
      printf '%s %s (%s); ' "$w" "$(window_property "$w" _NET_WM_NAME)" \
        "$(xwininfo -id "$w" 2>/dev/null | sed -n 's/^ *Map State: *//p')"; done)"
  else
    echo "the program no longer runs"
  fi
  echo "active window: $(xdotool getactivewindow 2>/dev/null)"
  local wm=${X11SESSION_WM_PID:-}
  if [ -n "$wm" ] && [ -r "/proc/$wm/stat" ]; then
    echo "the window manager runs: $(process_state "$wm")"
  else
    echo "the window manager no longer runs"
  fi
  echo "its output: $(cat "$E2E_TMP/openbox.log" 2>/dev/null)"
}

# finish: ends the test with the collected result.
finish() {
  if [ "$E2E_FAILED" -ne 0 ]; then
    describe_program >&2
    stop_program
    echo "--- program output ---" >&2
    cat "$E2E_TMP/program.out" >&2 2>/dev/null
  fi
  stop_program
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

# The window's controls where its layout table places them (control_area,
# inner_area, control_centre, BACKGROUND_AREA, and the points EDIT_A, RECHNEN
# and ENDE), wherever the build's layout file is named (ctest names it). The
# checks of the installed package (run_installed.sh, the autopkgtest) run
# without a build folder and go by the keyboard alone.
if [ -n "${GLEICHUNG_E2E_LAYOUT:-}" ]; then
  . "$(dirname "${BASH_SOURCE[0]}")/layout_lib.sh"
  control_centre EDIT_A Edit_a
  control_centre RECHNEN Rechnen
  control_centre ENDE Ende
fi

# clipboard_text: what the clipboard holds now (empty when nobody owns it).
clipboard_text() { xclip -o -selection clipboard 2>/dev/null; }

# copy_with <keys...>: presses the keys (e.g. ctrl+c) in the focused window and
# prints the text they put on the clipboard. A marker put there first tells
# the program's copy from what was there before.
clipboard_is() { [ "$(clipboard_text)" = "$1" ]; }
clipboard_is_not() { ! clipboard_is "$1"; }
copy_with() {
  local marker="e2e-marker-$RANDOM$RANDOM"
  printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
  if ! wait_until "$E2E_WAIT" clipboard_is "$marker"; then
    fail "could not put a marker on the clipboard"
    return
  fi
  xdotool key --clearmodifiers "$@"
  wait_until "$E2E_WAIT" clipboard_is_not "$marker" && clipboard_text
}

# settled_picture <window id> <file>: a picture of the window (taken with the
# grabber in $GRAB) once two in a row agree: the first paint may follow the
# mapping, a theme switch repaints, a blinking caret may differ a little.
settled_picture() {
  local differing
  "$GRAB" "$1" "$2" || return 1
  for _ in $(seq 50); do
    sleep 0.2
    "$GRAB" "$1" "$E2E_TMP/again.png" || return 1
    differing=$("$GRAB" --differing "$2" "$E2E_TMP/again.png")
    [ "$differing" != size ] && [ "$differing" -le 64 ] && return 0
    cp "$E2E_TMP/again.png" "$2"
  done
  return 1
}
