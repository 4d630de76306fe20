#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The program takes no options, and neither does the toolkit under it:
# started with the toolkit's options for direction, caption, place, style and
# platform, it shows the same window at the same place as a plain start, and
# still runs on the display named by the environment.
#   shell_no_options.sh <gleichung> <e2e_grab>
set -u
. "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
GRAB=$2

# outer_geometry <window id>: "x y width height" of the window with its frame.
outer_geometry() {
  local info
  info=$(xwininfo -id "$1" -frame 2>/dev/null)
  printf '%s %s %s %s\n' \
    "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")" \
    "$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/^ *Width: *//p' <<<"$info")" \
    "$(sed -n 's/^ *Height: *//p' <<<"$info")"
}

# settled_geometry <window id>: the geometry once it has stayed the same for a
# second (the window manager frames and places a new window after mapping it).
settled_geometry() {
  local deadline=$((SECONDS + 30)) last="" now same=0
  while [ "$SECONDS" -lt "$deadline" ]; do
    now=$(outer_geometry "$1")
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 10 ] && { echo "$now"; return 0; }
    else
      same=0
      last=$now
    fi
    sleep 0.1
  done
  echo "$last"
  return 1
}

# run_once <picture> [options...]: starts the program, records where its
# window stands and what it shows, and closes it again.
run_once() {
  local picture=$1 window
  shift
  echo "a start with the options: $*"
  start_program "$PROGRAM" "$@"
  wait_for_main_window
  window=$WINDOW
  GEOMETRY=$(settled_geometry "$window") || fail "the window did not come to rest (options: $*)"
  CLASS=$(window_property "$window" WM_CLASS)
  xdotool windowactivate --sync "$window" 2>/dev/null
  "$GRAB" "$window" "$picture" || fail "no picture of the window (options: $*)"
  close_window "$window" "options: $*"
}

run_once "$E2E_TMP/plain.png" || finish
plain=$GEOMETRY
plain_class=$CLASS

# The options for direction, caption, place and look.
run_once "$E2E_TMP/options.png" -reverse -title X -geometry +10+10 -stylesheet /dev/null \
  -style Windows || finish
[ "$GEOMETRY" = "$plain" ] || fail "the window stands at $GEOMETRY, after a plain start at $plain"

# A blinking caret may differ; a mirrored layout or another style differs in
# thousands of pixels.
differing=$("$GRAB" --differing "$E2E_TMP/plain.png" "$E2E_TMP/options.png")
case "$differing" in
  '' | size) fail "the window looks different with options: sizes differ" ;;
  *) [ "$differing" -le 64 ] || fail "the window looks different with options: $differing pixels differ" ;;
esac

# The options for what is loaded and where the window goes: the display and
# the platform come from the environment alone.
run_once "$E2E_TMP/platform.png" -platform offscreen -platformpluginpath /nonexistent \
  -display :99999 -name other || finish
[ "$CLASS" = "$plain_class" ] || fail "WM_CLASS is $CLASS, after a plain start $plain_class"
finish
