#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The program follows a dark desktop: under the toolkit's GTK platform theme
# with GNOME's dark Adwaita theme, the window's background, its edit boxes and
# its buttons are dark, and every text on them can be read, measured on a
# picture of the window as the X server shows it (e2e_grab judge's look dark).
#   scheme_dark.sh <gleichung> <e2e_grab>
set -u
. "$(dirname "$0")/look_session.sh"
PROGRAM=$1 GRAB=$2

export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

look_start
picture=$E2E_TMP/window.png
settled_picture "$WINDOW" "$picture" || fail "the window's picture did not settle"
look_judge "$picture" dark "dark desktop"
[ "$E2E_FAILED" = 0 ] || cp "$picture" "${TMPDIR:-/tmp}/gleichung-scheme-dark.png"
look_stop
finish
