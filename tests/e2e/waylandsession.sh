#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Runs a command inside a private Wayland session: a headless compositor on a
# socket of its own in a fresh runtime directory, logging every protocol
# request its clients make.
#
#   waylandsession.sh <command> [arguments...]
#
# For the command: WAYLAND_DISPLAY names the socket, QT_QPA_PLATFORM is
# "wayland", DISPLAY is unset (nothing may fall back to an X server),
# WESTON_LOG names the compositor's log (the "proto" lines are the protocol
# requests as the compositor received them), WESTON_PID the compositor (a test
# may pause it with SIGSTOP to play a stalled one) and E2E_TMP a scratch
# directory that is removed afterwards. The exit status is the command's. Whatever
# happens, the compositor started here is stopped.
#
# With WAYLANDSESSION_SCREENSHOTS=1 the compositor renders (its CPU renderer)
# on a plain desktop of the colour WAYLANDSESSION_DESKTOP (#00ff00) with no
# panel, and lets `weston-screenshooter` take pictures of the output (its
# debugging protocols; wayland_portal.sh takes them). The desktop shows at
# once when the session is ready: the desktop shell's fade-in from black,
# which would follow, leaves no pixel of the desktop's colour on the pictures
# taken during it, and a test would take them for a window.
set -u

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-wl.XXXXXX") || exit 1
export E2E_TMP
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WESTON_LOG="$E2E_TMP/weston.log"
# The socket lives in the private runtime directory, so its name cannot clash
# with another session's; the pid only makes logs easier to tell apart.
socket="gleichung-$$"
compositor_pid=""

cleanup() {
  if [ -n "$compositor_pid" ]; then
    # A test may have paused it (WESTON_PID); paused, it would not end.
    kill -CONT "$compositor_pid" 2>/dev/null
    kill "$compositor_pid" 2>/dev/null
    wait "$compositor_pid" 2>/dev/null
  fi
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

unset DISPLAY WAYLAND_SOCKET
config=(--no-config)
if [ -n "${WAYLANDSESSION_SCREENSHOTS:-}" ]; then
  export WAYLANDSESSION_DESKTOP="#00ff00"
  printf '[shell]\nbackground-color=0xff00ff00\npanel-position=none\nstartup-animation=none\n' \
    >"$E2E_TMP/weston.ini"
  config=(--config="$E2E_TMP/weston.ini" --debug)
  # The CPU renderer: weston 14 (Debian 13) chooses it with --renderer, weston
  # 10 (Debian 12) with --use-pixman; without one the headless output stays blank.
  if weston --help 2>&1 | grep -q -- '--renderer'; then
    config+=(--renderer=pixman)
  else
    config+=(--use-pixman)
  fi
fi
# No configuration file is read: the defaults of the desktop shell, no X
# server, a 1024 x 640 output, never idle.
weston --backend=headless-backend.so --socket="$socket" "${config[@]}" --idle-time=0 \
  --width=1024 --height=640 --logger-scopes=log,proto --log="$WESTON_LOG" \
  >"$E2E_TMP/weston.out" 2>&1 &
compositor_pid=$!
export WESTON_PID=$compositor_pid

# The compositor is ready once its desktop shell has bound its interface:
# from then on new clients get their windows configured.
ready=""
for _ in $(seq 300); do
  if [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q 'weston_desktop_shell@[0-9]*\.desktop_ready' "$WESTON_LOG" 2>/dev/null; then
    ready=1
    break
  fi
  kill -0 "$compositor_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$ready" ]; then
  echo "waylandsession: the compositor did not start" >&2
  cat "$E2E_TMP/weston.out" "$WESTON_LOG" >&2 2>/dev/null
  exit 1
fi
export WAYLAND_DISPLAY="$socket"
export QT_QPA_PLATFORM=wayland

"$@"
