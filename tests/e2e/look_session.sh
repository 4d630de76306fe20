# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The steps the X11 tests of the desktop's preferences share (scheme_portal.sh,
# scheme_portal_input.sh, scheme_kde.sh, scheme_theme_switch.sh, scheme_dark.sh):
# start and end the program, judge the window's picture, and time a repaint.
# Sourcing it brings the libraries these tests use (e2e_lib.sh, portal_lib.sh,
# portal_look.sh); PROGRAM and GRAB name the program and the e2e_grab tool,
# LOOK_TAG names the test in the file names of its pictures.
#
#   look_start            starts the program and activates its window (WINDOW);
#                         STARTED_MS is the time until the window showed
#   look_stop [what]      closes the window; the program must end with 0
#   window_judge <look> <what>
#                         a settled picture of the window judged against the look
#                         (portal_look.sh), its focus ring included (in a band of
#                         LOOK_RING_ROWS rows from its outer one, 1 unless set); on
#                         failure the picture is kept in TMPDIR, and with
#                         E2E_KEEP_PICTURES always
#   look_repaint <what> [--to <look>] <command...>
#                         runs the command (a switch of the desktop's preference) and
#                         expects the window to repaint within a second
#                         (E2E_REPAINT_LIMIT_MS), watching one background pixel until
#                         it changes, or with --to until it shows one of the look's
#                         backgrounds

. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/portal_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/portal_look.sh"

look_start() {
  local begin
  begin=$(date +%s%N)
  start_program "$PROGRAM"
  wait_for_main_window 30
  STARTED_MS=$((($(date +%s%N) - begin) / 1000000))
  activate_window "$WINDOW" || fail "the window did not become active"
}

look_stop() { close_window "$WINDOW" "${1:-}"; }

window_judge() {
  local picture=$E2E_TMP/window.png
  settled_picture "$WINDOW" "$picture" || fail "$2: the window's picture did not settle"
  look_judge "$picture" "$1" "$2" --ring "${LOOK_RING_ROWS:-1}"
  [ "$E2E_FAILED" = 0 ] || cp "$picture" "${TMPDIR:-/tmp}/gleichung-$LOOK_TAG-$1.png"
  [ -z "${E2E_KEEP_PICTURES:-}" ] || cp "$picture" "$E2E_KEEP_PICTURES/${LOOK_TAG}_${2//[ ,+:]/_}.png"
}

look_repaint() {
  local what=$1 colours="!$LOOK_BACKGROUND" watcher took x y w h
  shift
  if [ "$1" = --to ]; then
    colours=$(look_backgrounds "$2") || { fail "$what: the look $2 has no one background"; return; }
    shift 2
  fi
  read -r x y w h <<<"$BACKGROUND_AREA"
  x=$((x + w / 2)) y=$((y + h / 2))
  rm -f "$E2E_TMP/watching"
  "$GRAB" --wait "$WINDOW" "$x" "$y" "$colours" 10000 "$E2E_TMP/watching" >"$E2E_TMP/took" &
  watcher=$!
  wait_until 30 test -e "$E2E_TMP/watching"
  "$@"
  if wait "$watcher"; then
    took=$(cat "$E2E_TMP/took")
    echo "$what: repainted after $took ms"
    [ "$took" -le "${E2E_REPAINT_LIMIT_MS:-1000}" ] || fail "$what: the repaint took $took ms"
  else
    fail "$what: no repaint within 10 s"
  fi
}
