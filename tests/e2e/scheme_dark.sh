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

# check <what> <x> <y> <w> <h> [text]: measures a part of the client area; its
# background must be dark and, with "text", its text readable on it.
check() {
  local what=$1 measured background luminance ink contrast
  measured=$("$GRAB" --ink "$E2E_TMP/window.png" "$2" "$3" "$4" "$5")
  read -r background luminance ink _ contrast <<<"$measured"
  awk -v l="$luminance" 'BEGIN { exit !(l < 0.18) }' ||
    fail "$what: the background $background is not dark (luminance $luminance)"
  [ "${6:-}" = text ] || { echo "$what: $background"; return; }
  echo "$what: $ink on $background, contrast $contrast : 1"
  awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' ||
    fail "$what: $ink on $background has a contrast of only $contrast : 1"
}

start_program "$PROGRAM"
window=$(wait_for_window Form1 30)
[ -n "$window" ] || { fail "no window \"Form1\" appeared"; finish; }
activate_window "$window" || fail "the window did not become active"
settled_picture "$window" "$E2E_TMP/window.png" || fail "the window's picture did not settle"

# Client-area places of the layout (96 dpi): an empty stretch, the title, a
# label, the edit boxes not holding the focus and the two buttons, each box
# and button without its frame.
check "window background" 8 8 140 24
check "Titel1" 162 40 364 24 text
check "Label_a" 96 136 26 24 text
check "Edit_b" 323 139 51 15 text
check "Edit_c" 515 139 51 15 text
check "Rechnen" 116 340 113 17 text
check "Ende" 420 340 113 17 text
[ "$E2E_FAILED" = 0 ] || cp "$E2E_TMP/window.png" "${TMPDIR:-/tmp}/gleichung-scheme-dark.png"

wmctrl -i -c "$window"
if wait_for_exit "$PROGRAM_PID" 30; then
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
else
  fail "the program did not end on closing its window"
fi
finish
