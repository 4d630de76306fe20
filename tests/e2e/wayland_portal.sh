#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Under Wayland the settings portal is the only way the desktop's preferences
# reach the program (no XSETTINGS there): the real xdg-desktop-portal with its
# GTK backend (or the GNOME one, PORTAL_BACKEND=gnome) on the test's own session bus, switched with `gsettings set` as
# GNOME Settings does. Judged on pictures of the compositor's output
# (weston-screenshooter; the window found on the plain desktop, its client area
# inside the frame the toolkit draws).
#
#   wayland_portal.sh <gleichung> <e2e_grab> start|switch   (in waylandsession.sh
#   with WAYLANDSESSION_SCREENSHOTS=1)
#
# start: started under dark, and under dark with high contrast;
# switch: light → dark → high contrast → light while running, each shown
#        within a second. The headless compositor never activates the window,
#        so there is no focus ring to judge here (the X11 tests do).
set -u
here=$(dirname "$0")
. "$here/wayland_lib.sh"
. "$here/portal_lib.sh"
. "$here/picture_lib.sh"
. "$here/portal_look.sh"
PROGRAM=$1
GRAB=$2
CASE=$3
PROGRAM_PID=""

unset QT_QPA_PLATFORMTHEME GTK_THEME
portal_desktop GNOME
portal_bus_start portal "${PORTAL_BACKEND:-gtk}" || { fail "no session bus"; finish; }

# screenshot <file>: a picture of the whole output.
screenshot() {
  local dir="$E2E_TMP/shots" shot
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && timeout 20 weston-screenshooter >/dev/null 2>&1)
  shot=$(ls "$dir"/*.png 2>/dev/null | head -n1)
  [ -n "$shot" ] && mv "$shot" "$1"
}

# The client area's place on the output: the window is all that is not the
# desktop's colour; the toolkit's own frame around the client area is as wide
# as the window is wider than its client area at each side (3 pixels left,
# right and below, 30 for the title bar above). CLIENT_X, CLIENT_Y.
FRAME_SIDE=3
FRAME_TOP=30
locate() {
  local bounds x y w h
  bounds=$("$GRAB" --bounds "$1" "$WAYLANDSESSION_DESKTOP") || return 1
  read -r x y w h <<<"$bounds"
  CLIENT_X=$((x + FRAME_SIDE))
  CLIENT_Y=$((y + FRAME_TOP))
}

judge() {
  settled_with "$E2E_TMP/output.png" screenshot || fail "$2: the picture did not settle"
  locate "$E2E_TMP/output.png" || { fail "$2: no window on the output"; return; }
  look_judge "$E2E_TMP/output.png" "$1" "$2" --at "$CLIENT_X" "$CLIENT_Y"
  [ "$E2E_FAILED" = 0 ] || cp "$E2E_TMP/output.png" "${TMPDIR:-/tmp}/gleichung-wayland-portal-$1.png"
  [ -z "${E2E_KEEP_PICTURES:-}" ] || cp "$E2E_TMP/output.png" "$E2E_KEEP_PICTURES/wayland_${2//[ ,+]/_}.png"
}

output_shows_window() { screenshot "$E2E_TMP/now.png" && "$GRAB" --bounds "$E2E_TMP/now.png" "$WAYLANDSESSION_DESKTOP" >/dev/null; }
output_empty() { ! output_shows_window; }

start() {
  "$PROGRAM" >"$E2E_TMP/program.out" 2>&1 &
  PROGRAM_PID=$!
  wait_until 30 output_shows_window || { fail "no window appeared"; finish; }
}

stop() {
  kill "$PROGRAM_PID" 2>/dev/null
  wait_for_exit "$PROGRAM_PID" 30 || fail "the program did not end"
  PROGRAM_PID=""
  wait_until 30 output_empty || fail "the window did not go"
}

# background_is_not <#rrggbb>: a fresh picture shows another background;
# SHOT_ASKED is when it was asked for, OLD_ASKED when the last picture that
# still showed the old background was.
background_is_not() {
  SHOT_ASKED=$(now_ms)
  screenshot "$E2E_TMP/now.png" || return 1
  [ "$("$GRAB" --count "$E2E_TMP/now.png" "$1" $((CLIENT_X + 20)) $((CLIENT_Y + 20)) 1 1)" = 0 ] &&
    return 0
  OLD_ASKED=$SHOT_ASKED
  return 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# switch_to <look>: the window must show it within a second of the switch.
# Judged on pictures taken one after another, each a few hundred milliseconds
# long: the compositor takes a picture at its next repaint after it is asked
# for, so a picture asked for a second or more after the switch that still
# shows the old look proves a repaint later than that.
switch_to() {
  local before=$LOOK_BACKGROUND begin
  begin=$(now_ms)
  OLD_ASKED=$begin
  gnome_prefer "$1" nowait
  if wait_until 10 background_is_not "$before"; then
    echo "switch to $1: shown on the picture asked for after $((SHOT_ASKED - begin)) ms," \
      "not yet on the one asked for after $((OLD_ASKED - begin)) ms"
    [ $((OLD_ASKED - begin)) -lt "${E2E_REPAINT_LIMIT_MS:-1000}" ] ||
      fail "switch to $1: still the old look on a picture asked for $((OLD_ASKED - begin)) ms after"
  else
    fail "switch to $1: no repaint within 10 s"
  fi
  judge "$1" "switched to $1"
}

[ -n "${WAYLANDSESSION_DESKTOP:-}" ] || { fail "the session takes no pictures"; finish; }
portal_up || { fail "the portal did not start"; finish; }
case $CASE in
  start)
    for look in dark hc-dark; do
      gnome_prefer "$look"
      start
      judge "$look" "start under $look"
      stop
    done
    ;;
  switch)
    gnome_prefer light
    start
    judge light "running, light"
    for look in dark hc-light light; do
      switch_to "$look"
    done
    stop
    ;;
  *) fail "unknown case $CASE" ;;
esac
finish
