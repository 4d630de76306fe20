#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The program follows the desktop's preferences as the settings portal hands
# them out, on the real path: the real xdg-desktop-portal with its GTK backend
# (or the GNOME one, PORTAL_BACKEND=gnome) on the test's own session bus,
# GSettings in a private key file, the
# preferences switched with `gsettings set` as GNOME Settings does (Appearance
# → Dark: org.gnome.desktop.interface color-scheme prefer-dark; Accessibility →
# High Contrast: org.gnome.desktop.a11y.interface high-contrast true). Like a
# GNOME session on X11, a settings daemon publishes the theme name Adwaita
# whatever the switches say. Judged on pictures of the window (portal_look.sh).
#
#   scheme_portal.sh <gleichung> <e2e_grab> start|switch|cold|accent
#
# start: the program started under light, dark, high contrast, and dark with
#        high contrast (white on black);
# switch: one run through light → dark → dark + high contrast → high contrast →
#        light, each switch shown within a second;
# cold: the portal is not running when the program starts, as for the first
#        program of a session: its dark arrives once the portal is up;
# accent: GNOME's accent colour (GNOME 47 and later; the GNOME backend hands
#        it out), red at start, green while running; exits 77 (skipped) where
#        GNOME's settings have none.
set -u
here=$(dirname "$0")
. "$here/e2e_lib.sh"
. "$here/portal_lib.sh"
. "$here/portal_look.sh"
PROGRAM=$1
GRAB=$2
CASE=$3

# The desktop of a GNOME session, its toolkit theme chosen by the toolkit.
unset QT_QPA_PLATFORMTHEME GTK_THEME
portal_desktop GNOME
portal_bus_start portal "${PORTAL_BACKEND:-gtk}" || { fail "no session bus"; finish; }

# gnome_prefer <look>: the two switches as GNOME Settings sets them; returns
# once the portal hands out the new values.
gnome_prefer() {
  local scheme=default contrast=false answer='(<<uint32 0>>,)'
  case $1 in
    dark) scheme=prefer-dark ;;
    hc-light) contrast=true ;;
    hc-dark) scheme=prefer-dark contrast=true ;;
  esac
  [ "$scheme" = prefer-dark ] && answer='(<<uint32 1>>,)'
  gsettings set org.gnome.desktop.interface color-scheme "$scheme"
  gsettings set org.gnome.desktop.a11y.interface high-contrast "$contrast"
  portal_wait_for org.freedesktop.appearance color-scheme "$answer" &&
    portal_wait_for org.gnome.desktop.a11y.interface high-contrast "(<<$contrast>>,)" ||
    fail "the portal does not hand out $1: $(portal_read org.freedesktop.appearance color-scheme)"
}

start() {
  start_program "$PROGRAM"
  wait_for_main_window 30
  window=$WINDOW
  activate_window "$window" || fail "the window did not become active"
}

stop() { close_window "$window"; }

# judge <look> <what>
judge() {
  settled_picture "$window" "$E2E_TMP/window.png" || fail "$2: the window's picture did not settle"
  look_judge "$E2E_TMP/window.png" "$1" "$2"
  look_ring "$E2E_TMP/window.png" "$1" "$2"
  [ "$E2E_FAILED" = 0 ] || cp "$E2E_TMP/window.png" "${TMPDIR:-/tmp}/gleichung-portal-$1.png"
  [ -z "${E2E_KEEP_PICTURES:-}" ] || cp "$E2E_TMP/window.png" "$E2E_KEEP_PICTURES/${2//[ ,+]/_}.png"
}

# switch_to <look>: switches while the program runs; the window must show it
# within a second (a watcher of one background pixel, started before).
switch_to() {
  local before=$LOOK_BACKGROUND watcher took
  rm -f "$E2E_TMP/watching"
  "$GRAB" --wait "$window" 20 20 "!$before" 10000 "$E2E_TMP/watching" >"$E2E_TMP/took" &
  watcher=$!
  wait_until 30 test -e "$E2E_TMP/watching"
  gnome_prefer "$1"
  if wait "$watcher"; then
    took=$(cat "$E2E_TMP/took")
    echo "switch to $1: repainted after $took ms"
    [ "$took" -le "${E2E_REPAINT_LIMIT_MS:-1000}" ] || fail "switch to $1: the repaint took $took ms"
  else
    fail "switch to $1: no repaint within 10 s"
  fi
  judge "$1" "switched to $1"
}

case $CASE in
  accent)
    # GNOME 47 and later (Debian 13): Appearance → Style → the accent colour.
    gsettings range org.gnome.desktop.interface accent-color >/dev/null 2>&1 ||
      { echo "SKIP: GNOME's settings have no accent colour on this release"; exit 77; }
    portal_up || { fail "the portal did not start"; finish; }
    gnome_prefer light
    gsettings set org.gnome.desktop.interface accent-color red
    # GNOME's red is #E62D42: (0.90, 0.18, 0.26).
    red_handed_out() { portal_read org.freedesktop.appearance accent-color | grep -q '^(<<(0\.9'; }
    wait_until 30 red_handed_out || fail "the portal does not hand out the red accent"
    start
    judge accent-r "start with the red accent"
    before=$LOOK_BACKGROUND
    rm -f "$E2E_TMP/watching"
    "$GRAB" --wait "$window" 20 20 "!$before" 10000 "$E2E_TMP/watching" >"$E2E_TMP/took" &
    watcher=$!
    wait_until 30 test -e "$E2E_TMP/watching"
    gsettings set org.gnome.desktop.interface accent-color green
    if wait "$watcher"; then
      echo "switch to the green accent: repainted after $(cat "$E2E_TMP/took") ms"
      [ "$(cat "$E2E_TMP/took")" -le "${E2E_REPAINT_LIMIT_MS:-1000}" ] ||
        fail "switch to the green accent: the repaint took $(cat "$E2E_TMP/took") ms"
    else
      fail "switch to the green accent: no repaint within 10 s"
    fi
    judge accent-g "switched to the green accent"
    stop
    ;;
  cold)
    # The portal not running yet: the program's own call starts it (D-Bus
    # activation, a few hundred milliseconds); the window does not wait for it
    # and takes its answer when it comes.
    gsettings set org.gnome.desktop.interface color-scheme prefer-dark
    start
    dark_shown() {
      local luminance
      "$GRAB" "$window" "$E2E_TMP/now.png" || return 1
      read -r _ luminance _ <<<"$("$GRAB" --ink "$E2E_TMP/now.png" 8 8 140 24)"
      below "$luminance" 0.18
    }
    wait_until 10 dark_shown || fail "the portal's dark did not reach the window within 10 s"
    judge dark "the portal started by the program"
    stop
    ;;
  start)
    portal_up || { fail "the portal did not start"; finish; }
    for look in light dark hc-light hc-dark; do
      gnome_prefer "$look"
      start
      judge "$look" "start under $look"
      stop
    done
    ;;
  switch)
    portal_up || { fail "the portal did not start"; finish; }
    gnome_prefer light
    start
    judge light "running, light"
    for look in dark hc-dark hc-light light; do
      switch_to "$look"
    done
    stop
    ;;
  *) fail "unknown case $CASE" ;;
esac
finish
