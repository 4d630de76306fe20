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
. "$(dirname "$0")/look_session.sh"
PROGRAM=$1 GRAB=$2 CASE=$3
LOOK_TAG=portal

# The desktop of a GNOME session, its toolkit theme chosen by the toolkit.
unset QT_QPA_PLATFORMTHEME GTK_THEME
portal_desktop GNOME
portal_bus_start portal "${PORTAL_BACKEND:-gtk}" || { fail "no session bus"; finish; }

# switch_to <look>: switches while the program runs; the window must show it
# within a second, and then the look.
switch_to() {
  look_repaint "switch to $1" gnome_prefer "$1"
  window_judge "$1" "switched to $1"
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
    look_start
    window_judge accent-r "start with the red accent"
    look_repaint "switch to the green accent" gsettings set org.gnome.desktop.interface accent-color green
    window_judge accent-g "switched to the green accent"
    look_stop
    ;;
  cold)
    # The portal not running yet: the program's own call starts it (D-Bus
    # activation, a few hundred milliseconds); the window does not wait for it
    # and takes its answer when it comes.
    gsettings set org.gnome.desktop.interface color-scheme prefer-dark
    look_start
    dark_shown() { "$GRAB" "$WINDOW" "$E2E_TMP/now.png" && look_shows "$E2E_TMP/now.png" dark; }
    wait_until 10 dark_shown || fail "the portal's dark did not reach the window within 10 s"
    window_judge dark "the portal started by the program"
    look_stop
    ;;
  start)
    portal_up || { fail "the portal did not start"; finish; }
    for look in light dark hc-light hc-dark; do
      gnome_prefer "$look"
      look_start
      window_judge "$look" "start under $look"
      look_stop
    done
    ;;
  switch)
    portal_up || { fail "the portal did not start"; finish; }
    gnome_prefer light
    look_start
    window_judge light "running, light"
    for look in dark hc-dark hc-light light; do
      switch_to "$look"
    done
    look_stop
    ;;
  *) fail "unknown case $CASE" ;;
esac
finish
