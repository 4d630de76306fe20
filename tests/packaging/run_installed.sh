#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The packaged program, unpacked into a scratch root, starts with its window
# "Form1", shows the window class its desktop file announces (so the desktop
# matches window and launcher), and ends with 0 when the window is closed.
#   run_installed.sh <directory holding the package>   (inside x11session.sh)
set -u
. "$(dirname "$0")/../e2e/e2e_lib.sh"
deb=$(ls "$1"/gleichung_*.deb | head -n1)
root=$E2E_TMP/root
dpkg -x "$deb" "$root" || { fail "dpkg -x $deb failed"; finish; }

start_program "$root/usr/bin/gleichung"
wait_for_main_window
window=$WINDOW

wm_class=$(sed -n 's/^StartupWMClass=//p' "$root"/usr/share/applications/*.desktop)
class=$(window_property "$window" WM_CLASS)
[ "$class" = "\"gleichung\", \"$wm_class\"" ] ||
  fail "WM_CLASS is $class; the desktop file announces StartupWMClass=$wm_class"

close_window "$window"
finish
