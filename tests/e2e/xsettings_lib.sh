# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The desktop settings a session's settings daemon (xsettingsd) publishes.
# Sourced by x11session.sh (the theme a session starts with) and e2e_lib.sh
# (set_desktop_theme, a switch while the program runs).

# write_xsettings <file> <GTK theme name>: the daemon's configuration that
# publishes the theme as Net/ThemeName (a line per setting: its name, then the
# value, a string in double quotes).
write_xsettings() { printf 'Net/ThemeName "%s"\n' "$2" >"$1"; }
