#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Runs a command inside a private X session: a virtual X server on a free
# display with the openbox window manager on it.
#
#   x11session.sh <command> [arguments...]
#
# DISPLAY is set for the command; E2E_TMP names a scratch directory that is
# removed afterwards. The exit status is the command's. Whatever happens, the
# command's own process group (everything it left running), the window manager
# and the X server are stopped. With X11SESSION_WINDOW_MANAGER=none the session
# is the bare server (the start-up benchmark watches the program's own window
# being mapped). With X11SESSION_XSETTINGS=<GTK theme name> the session also
# runs its own settings daemon (xsettingsd) publishing that theme as
# Net/ThemeName, as a desktop's settings daemon does; the command changes it by
# writing the file X11SESSION_XSETTINGS_CONF and sending SIGHUP to
# X11SESSION_XSETTINGS_PID (e2e_lib.sh: set_desktop_theme; the file's lines:
# xsettings_lib.sh). It owns the
# private server's settings selection only, never a user's own.
#
# Why the start is safe, also with many sessions starting and ending side by
# side (ctest -j, other users of the machine):
#
# - The display number: `Xvfb -displayfd` tries 0, 1, 2, ... and keeps the
#   first number whose sockets it can bind, then writes it to us once it is
#   ready. The claim is the bind of the abstract socket "@/tmp/.X11-unix/X<n>",
#   which the kernel gives to one process only and frees when that process
#   ends, so two running servers never share a number. (Xvfb makes no lock
#   file with -displayfd, and a server that shuts down may unlink the socket
#   FILE of the same name after a new server took the number; the clients used
#   here connect through the abstract socket first, so that does not matter.)
# - -noreset: by default an X server resets when its last client disconnects,
#   and a reset drops every connection still in its handshake. Our own
#   readiness probes (xdpyinfo, xprop) are short clients, so a probe ending
#   just while openbox was connecting made openbox fail with "cannot open the
#   display" now and then. Without resets a connection is never dropped.
# - The window manager is ready only once it runs: openbox announces itself
#   early in its start, and a window mapped between that and its event loop
#   stays unmapped until some later event wakes it (held up there on purpose,
#   a new window never appeared). So a probe window must be managed first;
#   the root window is touched every half second meanwhile, each touch an
#   event that wakes the window manager.
# - Nothing is taken on trust: the session is used only after the server
#   answers a request, the window manager has announced itself on the root
#   window and has managed the probe window. A start that does not get there
#   within a generous limit is stopped and a fresh server is started, up to
#   three times; each failed attempt is reported on stderr with the logs, so
#   it stays visible.
# - No session depends on another one going away in time: nothing is shared
#   but the number space, and the clients of a session (the command's process
#   group) are stopped before its server, so none of them can reach a later
#   server that gets the same number.
set -u

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-e2e.XXXXXX") || exit 1
export E2E_TMP
# Qt wants a private runtime directory; a fresh one per session.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb_pid=""
wm_pid=""
xsettings_pid=""
command_pid=""

# Limit, in seconds, for each step of the start on a slow or loaded machine.
START_LIMIT=${X11SESSION_START_LIMIT:-60}

. "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/xsettings_lib.sh"

stop_process() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  wait_until 20 process_ended "$1" || kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

stop_x() {
  stop_process "$xsettings_pid"
  stop_process "$wm_pid"
  stop_process "$xvfb_pid"
  xsettings_pid=""
  wm_pid=""
  xvfb_pid=""
}

cleanup() {
  if [ -n "$command_pid" ]; then
    # The command runs in a process group of its own (setsid below).
    kill -- -"$command_pid" 2>/dev/null
    wait_until 20 process_ended -- -"$command_pid" || kill -9 -- -"$command_pid" 2>/dev/null
  fi
  stop_x
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

display_written() { [ -s "$E2E_TMP/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
server_answers() { timeout 20 xdpyinfo >/dev/null 2>&1; }
wm_running() { kill -0 "$wm_pid" 2>/dev/null; }
wm_announced() { timeout 20 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Waits end early when the window manager has ended.
wm_ready() { ! wm_running || wm_announced; }

# The window manager announces itself early in its start. A window mapped
# after that but before its event loop runs is not managed until the window
# manager receives some later event; with nothing else happening it stays
# unmapped for good. So the session is ready only once a probe window has been
# managed (framed and mapped): until then the root window is touched every half
# second, each touch an event that wakes the window manager.
probe_mapped() {
  timeout 20 xwininfo -name "$PROBE_NAME" 2>/dev/null | grep -q 'Map State: IsViewable'
}
probe_gone() {
  ! wm_running ||
    timeout 20 xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '^_NET_CLIENT_LIST(WINDOW): window id # *$'
}
wm_manages_windows() {
  local probe_pid deadline=$((SECONDS + START_LIMIT)) ok=""
  PROBE_NAME="x11session-probe-$$"
  xev -name "$PROBE_NAME" -geometry 16x16+0+0 -event structure >/dev/null 2>&1 &
  probe_pid=$!
  until [ "$SECONDS" -ge "$deadline" ] || ! wm_running; do
    if probe_mapped; then
      ok=yes
      break
    fi
    timeout 20 xprop -root -f _X11SESSION_WAKE 32c -set _X11SESSION_WAKE "$SECONDS" 2>/dev/null
    sleep 0.5
  done
  kill "$probe_pid" 2>/dev/null
  wait "$probe_pid" 2>/dev/null
  timeout 20 xprop -root -remove _X11SESSION_WAKE 2>/dev/null
  # The command starts with no window managed.
  [ -n "$ok" ] && wait_until "$START_LIMIT" probe_gone && wm_running
}

# start_x <attempt>: starts the server and the window manager; returns 1 (with
# a report) when the session is not usable.
start_x() {
  rm -f "$E2E_TMP/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp \
    3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  xvfb_pid=$!
  wait_until "$START_LIMIT" display_written
  if [ ! -s "$E2E_TMP/display" ]; then
    echo "x11session: attempt $1: the X server did not start" >&2
    cat "$E2E_TMP/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
  if ! wait_until "$START_LIMIT" server_answers; then
    echo "x11session: attempt $1: the X server on $DISPLAY does not answer" >&2
    cat "$E2E_TMP/xvfb.log" >&2
    return 1
  fi
  [ "${X11SESSION_WINDOW_MANAGER:-openbox}" = none ] && return 0

  # X11SESSION_WM_WRAPPER: words put before the window manager's command (a
  # tracer or debugger; the session tests use it to slow the start down).
  # shellcheck disable=SC2086
  ${X11SESSION_WM_WRAPPER:-} openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
  wm_pid=$!
  # For the failure report of a test (e2e_lib.sh: describe_program).
  export X11SESSION_WM_PID=$wm_pid
  # The window manager is ready once it announces itself on the root window.
  wait_until "$START_LIMIT" wm_ready
  if ! wm_running || ! wm_announced; then
    echo "x11session: attempt $1: the window manager did not start on $DISPLAY" >&2
    cat "$E2E_TMP/openbox.log" >&2
    return 1
  fi
  if ! wm_manages_windows; then
    echo "x11session: attempt $1: the window manager on $DISPLAY does not manage a new window" >&2
    cat "$E2E_TMP/openbox.log" >&2
    return 1
  fi
}

started=""
for attempt in 1 2 3; do
  if start_x "$attempt"; then
    started=yes
    break
  fi
  stop_x
done
[ -n "$started" ] || { echo "x11session: no usable X session after 3 attempts" >&2; exit 1; }

settings_owned() { grep -q 'Took ownership' "$E2E_TMP/xsettingsd.log" 2>/dev/null; }
if [ -n "${X11SESSION_XSETTINGS:-}" ]; then
  export X11SESSION_XSETTINGS_CONF="$E2E_TMP/xsettingsd.conf"
  write_xsettings "$X11SESSION_XSETTINGS_CONF" "$X11SESSION_XSETTINGS"
  xsettingsd -c "$X11SESSION_XSETTINGS_CONF" >"$E2E_TMP/xsettingsd.log" 2>&1 &
  xsettings_pid=$!
  export X11SESSION_XSETTINGS_PID=$xsettings_pid
  if ! wait_until "$START_LIMIT" settings_owned; then
    echo "x11session: the settings daemon did not start on $DISPLAY" >&2
    cat "$E2E_TMP/xsettingsd.log" >&2
    exit 1
  fi
fi

# The command gets a process group of its own, so that whatever it leaves
# running can be stopped with it.
setsid -w "$@" &
command_pid=$!
wait "$command_pid"
status=$?
exit "$status"
