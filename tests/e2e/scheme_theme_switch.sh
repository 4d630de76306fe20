#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The program follows the desktop's GTK theme as a settings daemon publishes
# it (XSETTINGS Net/ThemeName, through the toolkit's GTK platform theme), both
# when it starts under a theme and when the theme changes while it runs:
# Adwaita, Adwaita-dark, HighContrastInverse, HighContrast and back to
# Adwaita. Judged on pictures of the window as the X server shows it
# (look_session.sh, e2e_grab judge): the background, the contrast of the text
# on it (the high-contrast level under a high-contrast theme) and of the focus
# ring around the focused box against what the same two rows show without the
# focus. A switch must show within a second.
#   scheme_theme_switch.sh <gleichung> <e2e_grab>   (in x11session.sh with
#   X11SESSION_XSETTINGS set)
set -u
. "$(dirname "$0")/look_session.sh"
PROGRAM=$1 GRAB=$2
LOOK_TAG=theme
# The ring's two rows along the top edge of the box.
LOOK_RING_ROWS=2

export QT_QPA_PLATFORMTHEME=gtk3
unset GTK_THEME
[ -n "${X11SESSION_XSETTINGS_PID:-}" ] || { fail "no settings daemon in the session"; finish; }

# Each theme's look: its background is the tint of the theme's colours as the
# toolkit has them (Qt 6.4's own light and dark palettes, or from Qt 6.5 on
# the GTK theme's colours).
declare -A LOOK=([Adwaita]=light [Adwaita-dark]=dark-tint [HighContrastInverse]=hc-dark
  [HighContrast]=hc-light)

# A fresh start under each theme.
for theme in Adwaita Adwaita-dark HighContrastInverse HighContrast; do
  set_desktop_theme "$theme"
  look_start
  window_judge "${LOOK[$theme]}" "start under $theme"
  look_stop "started under $theme"
done

# One run through every switch, each watched until the window shows the new
# theme's background.
set_desktop_theme Adwaita
look_start
window_judge light "running, Adwaita"
for theme in Adwaita-dark HighContrastInverse HighContrast Adwaita; do
  look_repaint "switch to $theme" --to "${LOOK[$theme]}" set_desktop_theme "$theme"
  window_judge "${LOOK[$theme]}" "switched to $theme"
done
look_stop "after the switches"
finish
