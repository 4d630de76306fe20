#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# What the program does with a settings portal that no headless desktop
# backend plays: a stand-in (portal_standin.py) on the test's own session bus.
#
#   scheme_portal_input.sh <gleichung> <e2e_grab> <case>
#
# accent       the desktop's accent colour (GNOME 47 and later, Plasma 6) gives
#              the tint and the focus ring, at start and changed while running
# wrong-types  values of unexpected types at start and in SettingChanged: the
#              window stays as without a portal, and a proper value sent after
#              them shows alone; an accent colour out of range is no accent
# silent       a portal that takes every call and never answers: the window
#              comes up no later than a bound after it does without a portal,
#              in the light scheme, and a SettingChanged still works
# absent       no session bus at all, then a bus without a portal: the window
#              as without one, and with the bus nothing written to the
#              terminal; the portal appears later and its SettingChanged works
set -u
. "$(dirname "$0")/look_session.sh"
PROGRAM=$1 GRAB=$2 CASE=$3
LOOK_TAG=portal-$CASE

unset QT_QPA_PLATFORMTHEME GTK_THEME
portal_desktop GNOME

# settings <file> <lines...>: a settings file for the stand-in.
settings() {
  local file=$1
  shift
  printf '%s\n' "$@" >"$file"
}

# change_to <look> <what> <settings file>: the stand-in announces the new
# settings; the window must show the look within a second.
change_to() {
  look_repaint "$2" portal_standin_change "$3"
  window_judge "$1" "$2"
}

# nothing_said <what>: the program wrote nothing to the terminal.
nothing_said() {
  if [ -s "$E2E_TMP/program.out" ]; then
    fail "$1: the program wrote: $(head -c 400 "$E2E_TMP/program.out")"
  fi
}

LIGHT='org.freedesktop.appearance color-scheme uint32 0'
DARK='org.freedesktop.appearance color-scheme uint32 1'

case $CASE in
  accent)
    portal_bus_start none || { fail "no session bus"; finish; }
    settings "$E2E_TMP/red" "$LIGHT" 'org.freedesktop.appearance contrast uint32 0' \
      'org.freedesktop.appearance accent-color (0.8, 0.1, 0.1)'
    settings "$E2E_TMP/green" "$LIGHT" 'org.freedesktop.appearance contrast uint32 0' \
      'org.freedesktop.appearance accent-color (0.1, 0.6, 0.2)'
    portal_standin_start "$E2E_TMP/red" || { fail "no stand-in portal"; finish; }
    # A key it does not hold: the portal's own error, as the real portal answers.
    missing=$(portal_read org.freedesktop.appearance reduced-motion)
    [[ $missing == *org.freedesktop.portal.Error.NotFound* ]] ||
      fail "the stand-in answers Read of a missing key with: $missing"
    look_start
    window_judge accent-r "start with a red accent"
    change_to accent-g "accent switched to green" "$E2E_TMP/green"
    look_stop
    ;;
  wrong-types)
    portal_bus_start none || { fail "no session bus"; finish; }
    settings "$E2E_TMP/wrong" "org.freedesktop.appearance color-scheme 'dark'" \
      'org.freedesktop.appearance contrast 1.0' \
      "org.freedesktop.appearance accent-color 'red'" \
      'org.gnome.desktop.a11y.interface high-contrast uint32 1' \
      'org.freedesktop.appearance unknown-key uint32 1'
    # In SettingChanged, values of wrong types that would show if taken (dark,
    # high contrast), then a proper accent colour that must show: the stand-in
    # sends them in this order and the bus delivers them so, so once the
    # accent shows the others have been taken, and the window must show the
    # accent alone, on a light window. Then an accent out of range, which
    # means no accent at all.
    wrong_types=("org.freedesktop.appearance color-scheme int64 1"
      'org.freedesktop.appearance contrast (1, 1)'
      "org.gnome.desktop.a11y.interface high-contrast 'true'"
      'org.freedesktop.appearance unknown-key uint32 2')
    settings "$E2E_TMP/wrong2" "${wrong_types[@]}" \
      'org.freedesktop.appearance accent-color (0.1, 0.6, 0.2)'
    settings "$E2E_TMP/wrong3" "${wrong_types[@]}" \
      'org.freedesktop.appearance accent-color (2.0, -1.0, 0.5)'
    settings "$E2E_TMP/proper" "$DARK" 'org.freedesktop.appearance contrast uint32 0' \
      'org.gnome.desktop.a11y.interface high-contrast false'
    portal_standin_start "$E2E_TMP/wrong" || { fail "no stand-in portal"; finish; }
    look_start
    window_judge light "start with values of wrong types"
    change_to accent-g "SettingChanged with values of wrong types, then a green accent" \
      "$E2E_TMP/wrong2"
    look_judge "$E2E_TMP/window.png" bright "the green accent's window"
    change_to light "SettingChanged with an accent out of range" "$E2E_TMP/wrong3"
    change_to dark "then a proper dark" "$E2E_TMP/proper"
    look_stop
    ;;
  silent)
    # The time until the window shows, without a portal and with one that
    # never answers, each the second start (the first fills the caches). The
    # program waits 150 ms at most; the limit (5 s) leaves room for the
    # sanitizers on a loaded machine (over a second measured) and still
    # catches a start that waits for the bus's own time-out (25 s).
    portal_bus_start none || { fail "no session bus"; finish; }
    look_start
    look_stop
    look_start
    window_judge light "without a portal"
    without=$STARTED_MS
    look_stop
    settings "$E2E_TMP/light" "$LIGHT"
    settings "$E2E_TMP/dark" "$DARK"
    portal_standin_start "$E2E_TMP/light" --silent || { fail "no stand-in portal"; finish; }
    look_start
    echo "window shown after $without ms without a portal, $STARTED_MS ms with one that never answers"
    [ $((STARTED_MS - without)) -le 5000 ] ||
      fail "a portal that never answers held the start up by $((STARTED_MS - without)) ms"
    window_judge light "with a portal that never answers"
    change_to dark "its SettingChanged to dark" "$E2E_TMP/dark"
    look_stop
    ;;
  absent)
    # No session bus at all (nothing to start one from here either).
    start_program env -u DBUS_SESSION_BUS_ADDRESS "$PROGRAM"
    wait_for_main_window 30
    activate_window "$WINDOW" || fail "the window did not become active"
    window_judge light "no session bus"
    look_stop
    # Not a desktop's case (every desktop has a session bus): the toolkit 6.8
    # itself says "qt.qpa.theme.dbus: Session DBus not running." here, the
    # plain toolkit window too; shown, not judged.
    [ -s "$E2E_TMP/program.out" ] && echo "no session bus: the program's output: $(head -c 200 "$E2E_TMP/program.out")"
    # A bus without a portal; then the portal appears.
    portal_bus_start none || { fail "no session bus"; finish; }
    look_start
    window_judge light "a bus without a portal"
    nothing_said "a bus without a portal"
    settings "$E2E_TMP/light" "$LIGHT"
    settings "$E2E_TMP/dark" "$DARK"
    portal_standin_start "$E2E_TMP/light" || { fail "no stand-in portal"; finish; }
    change_to dark "the portal appeared, then SettingChanged to dark" "$E2E_TMP/dark"
    look_stop
    ;;
  *) fail "unknown case $CASE" ;;
esac
finish
