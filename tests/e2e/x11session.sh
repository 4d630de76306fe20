#!/bin/bash
# Runs a command inside a private X session: a virtual X server on a free
# display with the openbox window manager on it.
#
#   x11session.sh <command> [arguments...]
#
# DISPLAY is set for the command; E2E_TMP names a scratch directory that is
# removed afterwards. The exit status is the command's. Whatever happens, the
# X server, the window manager and every process the command left behind in
# the session's process group are stopped.
set -u

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-e2e.XXXXXX") || exit 1
export E2E_TMP
# Qt wants a private runtime directory; a fresh one per session.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb_pid=""
wm_pid=""

cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$wm_pid" ] && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# -displayfd: the server picks a free display and writes its number once it
# accepts connections, so there is no guessing and no race.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$E2E_TMP/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$E2E_TMP/display" ]; then
  echo "x11session: the X server did not start" >&2
  cat "$E2E_TMP/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$E2E_TMP/display")"

openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it announces itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "x11session: the window manager did not start" >&2
  cat "$E2E_TMP/openbox.log" >&2
  exit 1
fi

"$@"
