#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The desktop's text size under Wayland, where the settings portal is its only
# channel: GNOME's Large Text (org.gnome.desktop.interface
# text-scaling-factor) switched with `gsettings set` as GNOME Settings does,
# handed out by the real xdg-desktop-portal with its GTK backend (or the GNOME
# one, PORTAL_BACKEND=gnome) on the test's own session bus. Judged on the
# window's size as the compositor receives it (the window geometry the
# toolkit sets, its own frame included): the window grows by the factor at
# start and while it runs, in place, and shrinks back.
#
#   text_size_wayland.sh <gleichung> start|switch|stalled   (in waylandsession.sh)
#
# start: started at 1.0, 1.25, 1.5 and 2.0, each already at its size when it
#        first appears, within a few pixels of the factor × the size at 1.0
#        (the outer size; see OUTER_W);
#        from 1.25 and 2.0 switched back to 1.0 while running;
# switch: started at 1.0, switched to 1.25, 1.5, 2.0 and back to 1.0 while
#        running, each within a few pixels of the factor × the size at 1.0.
# stalled: switched to 2.0 and back to 1.0 while the compositor is paused
#        (a busy machine, a compositor that stops answering for a while):
#        the toolkit counts the window as hidden once a frame goes unanswered
#        for 100 ms, and the switch back, made then, still reaches the
#        compositor when it answers again.
set -u
here=$(dirname "$0")
. "$here/wayland_lib.sh"
. "$here/wait_lib.sh"
. "$here/portal_lib.sh"
PROGRAM=$1
CASE=$2
PROGRAM_PID=""
# How far a size may be from the factor × the size at 1.0: the layout rounds
# each edge to a whole pixel.
TOLERANCE=3
WAIT=30


unset QT_QPA_PLATFORMTHEME GTK_THEME
portal_desktop GNOME
portal_bus_start portal "${PORTAL_BACKEND:-gtk}" || { fail "no session bus"; finish; }

# large_text <factor>: switched in GSettings; returns once the portal hands
# the factor out.
large_text() {
  gsettings set org.gnome.desktop.interface text-scaling-factor "$1"
  portal_wait_for org.gnome.desktop.interface text-scaling-factor "(<<$1>>,)" ||
    fail "the portal does not hand out the factor $1:" \
      "$(portal_read org.gnome.desktop.interface text-scaling-factor)"
}

# window_size: "<width> <height>" of the program's window as it last set it,
# from the compositor's log since the program started (LOG_FROM). A Wayland
# client sees no frame of the compositor's: the geometry is the window's.
window_size() {
  tail -n "+$LOG_FROM" "$WESTON_LOG" | awk '
    function id(s) { sub(/^[^@]*@/, "", s); sub(/[^0-9].*$/, "", s); return s }
    /rq xdg_surface@[0-9]+\.get_toplevel\(/ { s = $0; sub(/^.*rq /, "", s); toplevel = id(s) }
    /rq xdg_surface@[0-9]+\.set_window_geometry\(/ {
      s = $0; sub(/^.*rq /, "", s)
      if (id(s) != toplevel) next
      sub(/^[^(]*\(/, "", s); sub(/\).*$/, "", s); split(s, g, ", ")
      size = g[3] " " g[4]
    }
    END { if (size != "") print size }
  '
}

# near <width> <height>: the window's size is within TOLERANCE of it.
near() {
  local size w h
  size=$(window_size)
  [ -n "$size" ] || return 1
  read -r w h <<<"$size"
  [ $(((w - $1) * (w - $1))) -le $((TOLERANCE * TOLERANCE)) ] &&
    [ $(((h - $2) * (h - $2))) -le $((TOLERANCE * TOLERANCE)) ]
}

# The window's outer size at 1.0, the toolkit's whole frame included: the
# layout's 696 x 480. The toolkit 6.8 (Debian 13) counts an invisible shadow of
# 10 pixels at each side into its frame and leaves it out of the window
# geometry it gives the compositor (676 x 460 at 1.0); 6.4 (Debian 12) draws no
# shadow. The shadow does not grow with the text.
OUTER_W=696
OUTER_H=480

# expected <factor>: the factor × the outer size at 1.0, rounded, less the
# shadow.
expected() {
  LC_ALL=C awk -v f="$1" -v w="$OUTER_W" -v h="$OUTER_H" -v sw="$SHADOW_W" -v sh="$SHADOW_H" \
    'BEGIN { printf "%d %d", w * f + 0.5 - sw, h * f + 0.5 - sh }'
}

report() { echo "$1: $2"; }

# expect_size <what> <width> <height>: waits until the window has that size.
expect_size() {
  if wait_until "$WAIT" near "$2" "$3"; then
    report "$1" "$(window_size | tr ' ' x)"
  else
    fail "$1: the window is $(window_size | tr ' ' x), expected $2x$3 (±$TOLERANCE)"
  fi
}

# start_at <factor>: starts the program under the factor; MAPPED is the
# window's geometry when it first appeared.
start_at() {
  local line
  large_text "$1"
  LOG_FROM=$(($(wc -l <"$WESTON_LOG") + 1))
  env "${PROGRAM_ENV[@]}" "$PROGRAM" >"$E2E_TMP/program.out" 2>&1 &
  PROGRAM_PID=$!
  line=$(wait_for_toplevel_since Form1) || { fail "no window appeared at $1"; finish; }
  MAPPED=$(awk -F', ' '{ print $3 " " $4 }' <<<"${line#*	}")
}

# wait_for_toplevel_since <title>: wait_for_toplevel for this program's run
# alone (the log holds the runs before it too).
wait_for_toplevel_since() {
  local deadline=$((SECONDS + WAIT)) line
  while [ "$SECONDS" -lt "$deadline" ]; do
    line=$(WESTON_LOG=<(tail -n "+$LOG_FROM" "$WESTON_LOG") mapped_toplevels |
      awk -F'\t' -v t="$1" '$1 == t { print $2 "\t" $3; exit }')
    [ -n "$line" ] && { printf '%s\n' "$line"; return 0; }
    sleep 0.1
  done
  return 1
}

stop() {
  kill "$PROGRAM_PID" 2>/dev/null
  wait_for_exit "$PROGRAM_PID" "$WAIT" || fail "the program did not end ($1)"
  PROGRAM_PID=""
}

# What the program's toolkit says, for the stalled case: its frame-timing
# messages, and the requests the program sends (libwayland's client log, each
# "<time> -> <object>.<request>(...)"), also while the compositor reads none.
# libwayland 1.21 (Debian 12) names an object "xdg_surface@14", 1.23 (Debian
# 13) "xdg_surface#14".
PROGRAM_ENV=()
if [ "$CASE" = stalled ]; then
  PROGRAM_ENV=(QT_LOGGING_RULES=qt.qpa.wayland.backingstore.debug=true WAYLAND_DEBUG=client)
fi

# program_log_lines: the number of lines of the program's output so far.
program_log_lines() { wc -l <"$E2E_TMP/program.out"; }

# program_logged <line> <extended regex...>: the program's output after that
# line holds a line matching each regex, in this order.
program_logged() {
  local from=$1 found pattern
  shift
  for pattern in "$@"; do
    found=$(tail -n "+$((from + 1))" "$E2E_TMP/program.out" | grep -n -m1 -E -e "$pattern") || return 1
    from=$((from + ${found%%:*}))
  done
}

# frames_answered: every frame the program asked the compositor for has been
# answered (no frame callback pending, as the client log shows).
frames_answered() {
  awk '
    / -> wl_surface[@#][0-9]+\.frame\(new id wl_callback[@#]/ {
      s = $0; sub(/^.*wl_callback[@#]/, "", s); sub(/[^0-9].*$/, "", s); pending[s] = 1
    }
    / wl_callback[@#][0-9]+\.done\(/ && !/ -> / {
      s = $0; sub(/^.*wl_callback[@#]/, "", s); sub(/[^0-9].*$/, "", s); delete pending[s]
    }
    END { for (s in pending) exit 1 }
  ' "$E2E_TMP/program.out"
}

portal_up || { fail "the portal did not start"; finish; }
start_at 1.0
read -r BASE_W BASE_H <<<"$MAPPED"
report "started at 1.0" "${BASE_W}x${BASE_H}"
SHADOW_W=$((OUTER_W - BASE_W))
SHADOW_H=$((OUTER_H - BASE_H))
case "$SHADOW_W $SHADOW_H" in
  "0 0" | "20 20") ;;
  *) fail "started at 1.0: the window is ${BASE_W}x${BASE_H}, expected 696x480 (or 676x460 with the shadow)"; finish ;;
esac
case $CASE in
  start)
    stop "at 1.0"
    for factor in 1.25 1.5 2.0; do
      start_at "$factor"
      read -r w h <<<"$(expected "$factor")"
      # Already at the factor when it first appears: no window at 1.0 that grows after.
      read -r mw mh <<<"$MAPPED"
      if [ $(((mw - w) * (mw - w))) -le $((TOLERANCE * TOLERANCE)) ] &&
        [ $(((mh - h) * (mh - h))) -le $((TOLERANCE * TOLERANCE)) ]; then
        report "started at $factor" "${mw}x${mh}"
      else
        fail "started at $factor: the window appeared at ${mw}x${mh}, expected ${w}x${h} (±$TOLERANCE)"
      fi
      expect_size "started at $factor, settled" "$w" "$h"
      if [ "$factor" != 1.5 ]; then
        large_text 1.0
        expect_size "switched $factor → 1.0" "$BASE_W" "$BASE_H"
      fi
      stop "at $factor"
    done
    ;;
  switch)
    for factor in 1.25 1.5 2.0 1.0; do
      large_text "$factor"
      # shellcheck disable=SC2046
      expect_size "switched to $factor" $(expected "$factor")
    done
    stop "1.0 again"
    ;;
  stalled)
    # The toolkit (6.4 and 6.8 alike) writes this when a frame has gone
    # unanswered for 100 ms and it counts the window as hidden.
    hidden="Didn't receive frame callback in time"
    # The window's size at 2.0, as the program sends it (4 digits wide), and a
    # region of the size at 1.0 (3 digits), which it sends with a new size.
    big_geometry="-> xdg_surface[@#][0-9]+\\.set_window_geometry\\([0-9]+, [0-9]+, [0-9]{4}, "
    small_region="-> wl_region[@#][0-9]+\\.add\\([0-9]+, [0-9]+, [0-9]{1,3}, [0-9]{1,3}\\)"
    # The switch to 2.0 is to reach the compositor before it answers no more.
    wait_until "$WAIT" frames_answered || fail "the frames at start went unanswered"
    from=$(program_log_lines)
    kill -STOP "$WESTON_PID"
    gsettings set org.gnome.desktop.interface text-scaling-factor 2.0
    if wait_until "$WAIT" program_logged "$from" "$big_geometry" "$hidden"; then
      from=$(program_log_lines)
      gsettings set org.gnome.desktop.interface text-scaling-factor 1.0
      wait_until "$WAIT" program_logged "$from" "$small_region" ||
        fail "the compositor paused: the program did not lay itself out at 1.0"
    else
      fail "the compositor paused: no window at 2.0 that the toolkit then counts as hidden"
    fi
    kill -CONT "$WESTON_PID"
    expect_size "switched to 2.0 and back to 1.0, the compositor paused" "$BASE_W" "$BASE_H"
    stop "1.0 after the pause"
    ;;
  *) fail "unknown case $CASE" ;;
esac
finish
