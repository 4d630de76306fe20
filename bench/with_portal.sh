#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Runs a command on a private session bus with a stand-in settings portal on
# it (inside tests/e2e/x11session.sh, which gives E2E_TMP):
#   with_portal.sh <portal program> <command> [arguments...]
# The bus starts no services, so no other portal appears on it; bus, portal
# and command end together.
set -euo pipefail
portal=$1
shift
scratch=$(mktemp -d "${E2E_TMP:-${TMPDIR:-/tmp}}/with-portal.XXXXXX")
cat >"$scratch/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
# shellcheck disable=SC2016 # expanded by the inner shell
exec dbus-run-session --config-file="$scratch/bus.conf" -- bash -c '
  set -u
  portal=$1
  shift
  "$portal" &
  server=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
      grep -q "boolean true" && break
    sleep 0.1
  done
  "$@"
  status=$?
  kill "$server"
  wait "$server" 2>/dev/null
  exit "$status"' with_portal "$portal" "$@"
