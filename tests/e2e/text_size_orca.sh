#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# What Orca says, with the desktop's text size at 1.5: the session's settings
# daemon publishes Xft/DPI for Large Text at 1.5, as GNOME's does on X11, and
# then the screen reader's check runs as at 1.0 (every outcome heard).
#
#   text_size_orca.sh <gleichung>   (in x11session.sh with X11SESSION_XSETTINGS set)
set -u
here=$(dirname "$0")
. "$here/e2e_lib.sh"
# 96 × 1.5 × 1024
DPI=147456

[ -n "${X11SESSION_XSETTINGS_CONF:-}" ] ||
  { echo "FAIL: the session runs no settings daemon (X11SESSION_XSETTINGS)" >&2; exit 1; }
write_xsettings "$X11SESSION_XSETTINGS_CONF" "$X11SESSION_XSETTINGS"
printf 'Xft/DPI %s\n' "$DPI" >>"$X11SESSION_XSETTINGS_CONF"
kill -HUP "$X11SESSION_XSETTINGS_PID"
dpi_published() { dump_xsettings 2>/dev/null | grep -qxF "Xft/DPI $DPI"; }
wait_until "$E2E_WAIT" dpi_published ||
  { echo "FAIL: the settings daemon did not publish Xft/DPI $DPI: $(dump_xsettings 2>&1)" >&2; exit 1; }
exec "$here/a11y_session.sh" screen_reader.py "$1"
