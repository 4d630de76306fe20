#!/bin/bash
# The real binary as a native Wayland client: its main window maps titled
# "Form1" with the desktop entry's id "org.example.gleichung" as its
# application id, as the compositor received them.
#   wayland_map.sh <gleichung>     (inside waylandsession.sh)
set -u
. "$(dirname "$0")/wayland_lib.sh"

"$1" >"$E2E_TMP/program.log" 2>&1 &
pid=$!

if app_id=$(wait_for_toplevel Form1 30); then
  [ "$app_id" = org.example.gleichung ] ||
    fail "the window's application id is \"$app_id\", expected \"org.example.gleichung\""
else
  fail "no toplevel titled \"Form1\" was mapped within 30 s"
  cat "$E2E_TMP/program.log" >&2
fi
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
# Nothing outside the program may close a Wayland window for it: stop it.
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit "$WL_FAILED"
