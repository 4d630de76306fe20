#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The desktop's text size on X11, as GNOME's settings daemon hands it out:
# Large Text (text-scaling-factor) published as the display's Xft/DPI,
# 96 × factor × 1024, by the session's settings daemon (xsettingsd). The
# window grows by the factor at start and while it runs, in place, and
# shrinks back. Judged on the window's outer size (its client area and the
# window manager's frame, _NET_FRAME_EXTENTS): the program sizes the outer
# window by the factor, the window manager's frame keeps its own size.
#
#   text_size_x11.sh <gleichung> start|switch   (in x11session.sh with
#   X11SESSION_XSETTINGS set)
#
# start: started at 1.0, 1.25, 1.5 and 2.0, each within a few pixels of the
#        factor × the size at 1.0; from 1.25 and 2.0 switched back while
#        running, to the very size a start at that value gives;
# switch: started at 1.0, switched to 1.25, 1.5, 2.0 and back to 1.0 while
#        running, each within a few pixels of the factor × the size at 1.0.
set -u
. "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1 CASE=$2
# How far a size may be from the factor × the size at 1.0: the layout rounds
# each edge to a whole pixel, and the frame's borders do not grow.
TOLERANCE=3
SIZES_FILE="$E2E_TMP/sizes"

[ -n "${X11SESSION_XSETTINGS_CONF:-}" ] ||
  { fail "the session runs no settings daemon (X11SESSION_XSETTINGS)"; finish; }

# publish_text_size <factor>: the settings daemon publishes the theme and
# Xft/DPI for the factor, as GNOME's does for Large Text; returns once the
# display carries it.
publish_text_size() {
  local dpi
  dpi=$(LC_ALL=C awk -v f="$1" 'BEGIN { printf "%d", 96 * f * 1024 + 0.5 }')
  write_xsettings "$X11SESSION_XSETTINGS_CONF" "$X11SESSION_XSETTINGS"
  printf 'Xft/DPI %s\n' "$dpi" >>"$X11SESSION_XSETTINGS_CONF"
  kill -HUP "$X11SESSION_XSETTINGS_PID"
  dpi_published() { dump_xsettings 2>/dev/null | grep -qxF "Xft/DPI $dpi"; }
  wait_until "$E2E_WAIT" dpi_published ||
    fail "the settings daemon did not publish Xft/DPI $dpi: $(dump_xsettings 2>&1)"
}

# outer_size: "<width> <height>" of the window with the window manager's frame.
outer_size() {
  local client extents
  client=$(xdotool getwindowgeometry "$WINDOW" 2>/dev/null | sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\)$/\1 \2/p')
  extents=$(window_property "$WINDOW" _NET_FRAME_EXTENTS | tr -d ,)
  [ -n "$client" ] && [ -n "$extents" ] || return 1
  read -r cw ch <<<"$client"
  read -r left right top bottom <<<"$extents"
  echo "$((cw + left + right)) $((ch + top + bottom))"
}

# near <width> <height>: the window's outer size is within TOLERANCE of it.
near() {
  local size w h
  size=$(outer_size) || return 1
  read -r w h <<<"$size"
  [ $(((w - $1) * (w - $1))) -le $((TOLERANCE * TOLERANCE)) ] &&
    [ $(((h - $2) * (h - $2))) -le $((TOLERANCE * TOLERANCE)) ]
}

# expected <factor>: the factor × the size at 1.0, rounded.
expected() {
  LC_ALL=C awk -v f="$1" -v w="$BASE_W" -v h="$BASE_H" \
    'BEGIN { printf "%d %d", w * f + 0.5, h * f + 0.5 }'
}

# expect_size <what> <width> <height>: waits until the window has that outer
# size, then records it.
expect_size() {
  local what=$1 size
  if wait_until "$E2E_WAIT" near "$2" "$3"; then
    size=$(outer_size)
    echo "$what: ${size/ /x}"
    echo "$what ${size/ /x}" >>"$SIZES_FILE"
  else
    fail "$what: the window is $(outer_size | tr ' ' x), expected $2x$3 (±$TOLERANCE)"
  fi
}

start_at() {
  publish_text_size "$1"
  start_program "$PROGRAM"
  wait_for_main_window
}

stop() {
  close_window "$WINDOW" "at $1"
}

# The size at 1.0: the window as it first appears.
start_at 1.0
wait_until "$E2E_WAIT" outer_size >/dev/null || { fail "the window has no frame extents"; finish; }
read -r BASE_W BASE_H <<<"$(outer_size)"
echo "started at 1.0: ${BASE_W}x${BASE_H}"

case $CASE in
  start)
    stop 1.0
    for factor in 1.25 1.5 2.0; do
      start_at "$factor"
      # shellcheck disable=SC2046
      expect_size "started at $factor" $(expected "$factor")
      case $factor in
        2.0)
          # The size a start at 1.25 gave, and the one at 1.0.
          publish_text_size 1.25
          # shellcheck disable=SC2046
          expect_size "switched 2.0 → 1.25" $(sed -n 's/^started at 1.25 \([0-9]*\)x\([0-9]*\)$/\1 \2/p' "$SIZES_FILE")
          publish_text_size 1.0
          expect_size "switched 1.25 → 1.0" "$BASE_W" "$BASE_H"
          ;;
        1.25)
          publish_text_size 1.0
          expect_size "switched 1.25 → 1.0" "$BASE_W" "$BASE_H"
          ;;
      esac
      stop "$factor"
    done
    ;;
  switch)
    for factor in 1.25 1.5 2.0 1.0; do
      publish_text_size "$factor"
      # shellcheck disable=SC2046
      expect_size "switched to $factor" $(expected "$factor")
    done
    stop "1.0 again"
    ;;
  *) fail "unknown case $CASE" ;;
esac
finish
