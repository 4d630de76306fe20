#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Runs an accessibility check (accessibility.py: the program through the
# accessibility bus alone; screen_reader.py: what the screen reader Orca says;
# or a test program) with a private session bus and an accessibility bus of
# its own, as a desktop session has them. Runs inside x11session.sh.
#   a11y_session.sh <check.py> <gleichung>
#   a11y_session.sh <test program> [arguments...]
set -u
here=$(dirname "$0")
limit=60 # seconds; generous for a loaded machine

# A session bus of our own: never the machine's, and gone when the check ends.
if [ -z "${GLEICHUNG_A11Y_SESSION:-}" ]; then
  GLEICHUNG_A11Y_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

# The accessibility bus: the launcher starts its own bus daemon, on which the
# registry that programs and screen readers meet at is started on demand.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null; wait "$launcher_pid" 2>/dev/null' EXIT

# Programs ask the session bus for the launcher; wait until it answers there,
# or the first question would start a second launcher by activation.
launcher_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
deadline=$((SECONDS + limit))
until launcher_on_bus; do
  if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$launcher_pid" 2>/dev/null; then
    echo "FAIL: the accessibility bus did not start" >&2
    cat "$E2E_TMP/at-spi.log" >&2
    exit 1
  fi
  sleep 0.1
done

case "$1" in
*.py)
  # Debian's interpreter: the AT-SPI binding is a Debian package, and Orca's own.
  /usr/bin/python3 "$here/$1" "$2"
  ;;
*)
  "$@"
  ;;
esac
