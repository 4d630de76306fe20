#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The program follows a dark desktop: under the toolkit's GTK platform theme
# with GNOME's dark Adwaita theme, the window's background, its edit boxes and
# its buttons are dark, and every text on them can be read (a contrast of at
# least 4.5 : 1, measured on a picture of the window as the X server shows it).
#   scheme_dark.sh <gleichung> <e2e_grab>
set -u
. "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
GRAB=$2

export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

# check <what> <area> [text]: measures a part of the client area ("x y w h");
# its background must be dark and, with "text", its text readable on it.
check() {
  local what=$1 measured background luminance ink contrast
  # shellcheck disable=SC2086 # the area is four words
  measured=$("$GRAB" --ink "$E2E_TMP/window.png" $2)
  read -r background luminance ink _ contrast <<<"$measured"
  awk -v l="$luminance" 'BEGIN { exit !(l < 0.18) }' ||
    fail "$what: the background $background is not dark (luminance $luminance)"
  [ "${3:-}" = text ] || { echo "$what: $background"; return; }
  echo "$what: $ink on $background, contrast $contrast : 1"
  awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' ||
    fail "$what: $ink on $background has a contrast of only $contrast : 1"
}

start_program "$PROGRAM"
wait_for_main_window
activate_window "$WINDOW" || fail "the window did not become active"
settled_picture "$WINDOW" "$E2E_TMP/window.png" || fail "the window's picture did not settle"

# An empty stretch of the window, the title, a label, the edit boxes not
# holding the focus and the two buttons, each box and button without its frame.
check "window background" "$BACKGROUND_AREA"
for control in Titel1 Label_a Edit_b Edit_c Rechnen Ende; do
  inner_area area "$control"
  check "$control" "$area" text
done
[ "$E2E_FAILED" = 0 ] || cp "$E2E_TMP/window.png" "${TMPDIR:-/tmp}/gleichung-scheme-dark.png"

close_window "$WINDOW"
finish
