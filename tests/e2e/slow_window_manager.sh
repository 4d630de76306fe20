#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Starts the window manager held up in the middle of its start: it reads its
# menu last, and the menu comes from a pipe that is fed only after 3 seconds.
#   slow_window_manager.sh openbox [options...]
# (as X11SESSION_WM_WRAPPER of x11session.sh; the window manager keeps this
# process id)
dir=$(mktemp -d "${TMPDIR:-/tmp}/slow-wm.XXXXXX") || exit 1
mkfifo "$dir/menu.xml"
sed "s|<file>menu.xml</file>|<file>$dir/menu.xml</file>|" /etc/xdg/openbox/rc.xml >"$dir/rc.xml"
(
  sleep 3
  timeout 60 cp /etc/xdg/openbox/menu.xml "$dir/menu.xml"
  rm -rf "$dir"
) &
exec "$@" --config-file "$dir/rc.xml"
