#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Runs a command on a private session bus with a stand-in settings portal on
# it (inside tests/e2e/x11session.sh, which gives E2E_TMP):
#   with_portal.sh <portal program> <command> [arguments...]
# The bus is the end-to-end tests' own (tests/e2e/portal_lib.sh) and starts no
# services, so no other portal appears on it; bus and portal end with the command.
set -u
portal=$1
shift
. "$(dirname "$0")/../tests/e2e/portal_lib.sh"
portal_bus_start none || exit 1
"$portal" &
server=$!
portal_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
    grep -q "boolean true"
}
wait_until 10 portal_on_bus || { echo "with_portal.sh: the portal did not come up" >&2; exit 1; }
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
