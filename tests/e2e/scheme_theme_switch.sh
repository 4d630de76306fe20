#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The program follows the desktop's GTK theme as a settings daemon publishes
# it (XSETTINGS Net/ThemeName, through the toolkit's GTK platform theme), both
# when it starts under a theme and when the theme changes while it runs:
# Adwaita, Adwaita-dark, HighContrastInverse, HighContrast and back to
# Adwaita. Judged on pictures of the window as the X server shows it: the
# background, the contrast of the text on it (7 : 1 under a high-contrast
# theme, 4.5 : 1 otherwise) and of the focus ring around the focused box (3 : 1
# against the background it lies on, which is what the same pixels show
# without the focus). A switch must show within a second.
#   scheme_theme_switch.sh <gleichung> <e2e_grab>   (in x11session.sh with
#   X11SESSION_XSETTINGS set)
set -u
. "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
GRAB=$2

export QT_QPA_PLATFORMTHEME=gtk3
unset GTK_THEME
[ -n "${X11SESSION_XSETTINGS_PID:-}" ] || { fail "no settings daemon in the session"; finish; }

# theme: expected background (the tint of the theme's colours as the toolkit
# has them: Qt 6.4's own light and dark palettes, or from Qt 6.5 on the GTK
# theme's colours), least text contrast, how far above an edit box its focus
# ring lies (the top band, two rows).
declare -A BACKGROUND=([Adwaita]="#b4d6ea,#b3cff1" [Adwaita-dark]="#28495e,#283e59"
  [HighContrastInverse]="#000000" [HighContrast]="#ffffff")
declare -A TEXT_CONTRAST=([Adwaita]=4.5 [Adwaita-dark]=4.5 [HighContrastInverse]=7 [HighContrast]=7)
declare -A RING_ABOVE=([Adwaita]=2 [Adwaita-dark]=2 [HighContrastInverse]=3 [HighContrast]=3)

# ring_band <variable> <edit box> <theme>: sets the variable to the band of
# two rows, 30 pixels wide, where the box's focus ring shows along its top edge.
ring_band() {
  local left top
  control_area "$1" "$2"
  read -r left top _ <<<"${!1}"
  printf -v "$1" '%s %s 30 2' $((left + 12)) $((top - RING_ABOVE[$3]))
}

# ink <picture> <x> <y> <w> <h>: "background luminance ink luminance contrast"
ink() { "$GRAB" --ink "$@"; }
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# judge <theme> <what>: checks the window's picture against the theme.
judge() {
  local theme=$1 what=$2 measured background contrast
  settle "$E2E_TMP/window.png"
  # shellcheck disable=SC2086 # an area is four words
  measured=$(ink "$E2E_TMP/window.png" $BACKGROUND_AREA)
  background=${measured%% *}
  echo "$what: background $background"
  [[ ",${BACKGROUND[$theme]}," == *",$background,"* ]] ||
    fail "$what: background $background, expected ${BACKGROUND[$theme]}"
  local name area
  for name in Titel1 Label_a Edit_b Rechnen; do
    inner_area area "$name"
    # shellcheck disable=SC2086
    read -r background _ text _ contrast <<<"$(ink "$E2E_TMP/window.png" $area)"
    echo "$what: $name $text on $background, $contrast : 1"
    at_least "$contrast" "${TEXT_CONTRAST[$theme]}" ||
      fail "$what: $name $text on $background has only $contrast : 1"
  done
  # The focus ring: above Edit_a (focused), absent above Edit_b.
  local ring unfocused focused_band unfocused_band
  ring_band focused_band Edit_a "$theme"
  ring_band unfocused_band Edit_b "$theme"
  # shellcheck disable=SC2086
  read -r background _ ring _ contrast <<<"$(ink "$E2E_TMP/window.png" $focused_band)"
  # shellcheck disable=SC2086
  read -r unfocused _ <<<"$(ink "$E2E_TMP/window.png" $unfocused_band)"
  echo "$what: focus ring $background (without the focus: $unfocused)"
  contrast=$("$GRAB" --contrast "$background" "$unfocused")
  echo "$what: focus ring against its unfocused look $contrast : 1"
  at_least "$contrast" 3 || fail "$what: the focus ring $background has only $contrast : 1 against $unfocused"
  [ "$E2E_FAILED" = 0 ] || cp "$E2E_TMP/window.png" "${TMPDIR:-/tmp}/gleichung-theme-$theme.png"
  [ -z "${E2E_KEEP_PICTURES:-}" ] || cp "$E2E_TMP/window.png" "$E2E_KEEP_PICTURES/${what//[ ,]/_}.png"
}

# settle <file>: a picture of the window once two in a row agree.
settle() {
  settled_picture "$window" "$1" || fail "the window's picture did not settle"
}

start() {
  start_program "$PROGRAM"
  wait_for_main_window
  window=$WINDOW
  activate_window "$window" || fail "the window did not become active"
}

# A fresh start under each theme.
for theme in Adwaita Adwaita-dark HighContrastInverse HighContrast; do
  set_desktop_theme "$theme"
  start
  judge "$theme" "start under $theme"
  close_window "$window" "started under $theme"
done

# One run through every switch.
set_desktop_theme Adwaita
start
judge Adwaita "running, Adwaita"
for theme in Adwaita-dark HighContrastInverse HighContrast Adwaita; do
  # A watcher of one background pixel, started before the switch.
  rm -f "$E2E_TMP/watching"
  read -r x y _ <<<"$BACKGROUND_AREA"
  "$GRAB" --wait "$window" "$((x + 12))" "$((y + 12))" "${BACKGROUND[$theme]}" 10000 \
    "$E2E_TMP/watching" >"$E2E_TMP/took" &
  watcher=$!
  wait_until 30 test -e "$E2E_TMP/watching"
  set_desktop_theme "$theme"
  if wait "$watcher"; then
    took=$(cat "$E2E_TMP/took")
    echo "switch to $theme: repainted after $took ms"
    [ "$took" -le "${E2E_REPAINT_LIMIT_MS:-1000}" ] ||
      fail "switch to $theme: the repaint took $took ms"
  else
    fail "switch to $theme: no repaint within 10 s"
  fi
  judge "$theme" "switched to $theme"
done
close_window "$window" "after the switches"
finish
