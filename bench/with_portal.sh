#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Runs a command on a private session bus with the end-to-end tests' stand-in
# settings portal on it (tests/e2e/portal_lib.sh, portal_standin.py), stating a
# dark colour scheme, no higher contrast and an accent colour; inside
# tests/e2e/x11session.sh, which gives E2E_TMP, with GLEICHUNG_PORTAL_NAMES set:
#   with_portal.sh <command> [arguments...]
# The bus starts no services, so no other portal appears on it; bus and portal
# end with the command.
set -u
. "$(dirname "$0")/../tests/e2e/portal_lib.sh"
portal_bus_start none || exit 1
settings=$E2E_TMP/portal-settings
printf '%s\n' 'org.freedesktop.appearance color-scheme uint32 1' \
  'org.freedesktop.appearance contrast uint32 0' \
  'org.freedesktop.appearance accent-color (0.208, 0.518, 0.894)' >"$settings"
portal_standin_start "$settings" || { echo "with_portal.sh: the portal did not come up" >&2; exit 1; }
"$@"
