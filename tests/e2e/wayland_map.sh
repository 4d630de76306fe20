#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The real binary as a native Wayland client: its main window maps titled
# "Form1" with the desktop entry's id "org.example.gleichung" as its
# application id and 696 x 480 as its outer size, as the compositor received
# them. (Where it is placed is the compositor's choice.)
#   wayland_map.sh <gleichung>     (inside waylandsession.sh)
set -u
. "$(dirname "$0")/wayland_lib.sh"

"$1" >"$E2E_TMP/program.log" 2>&1 &
pid=$!

if mapped=$(wait_for_toplevel Form1 30); then
  app_id=${mapped%%$'\t'*}
  geometry=${mapped#*$'\t'}
  [ "$app_id" = org.example.gleichung ] ||
    fail "the window's application id is \"$app_id\", expected \"org.example.gleichung\""
  [ "$geometry" = "0, 0, 696, 480" ] ||
    fail "the window's outer bounds are \"$geometry\", expected \"0, 0, 696, 480\""
else
  fail "no toplevel titled \"Form1\" was mapped within 30 s"
  cat "$E2E_TMP/program.log" >&2
fi
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
# Nothing outside the program may close a Wayland window for it: stop it.
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit "$E2E_FAILED"
