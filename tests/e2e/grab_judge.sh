#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The picture tool's judging mode tells a window from what it is not: a
# picture of the window in the toolkit's light palette (the window's picture
# tool, offscreen) passes as light, focus ring included, and fails, with a
# reason for each check, as dark, high contrast, an accent it does not have,
# or when its areas are placed off the picture; a look it does not know is a
# usage error.
#   grab_judge.sh <ui_screenshot> <e2e_grab>
set -u
SCREENSHOT=$1 GRAB=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-judge.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

QT_QPA_PLATFORM=offscreen "$SCREENSHOT" "$work/window.png" || { fail "no picture of the window"; exit 1; }

# expect <status> <reason pattern> <judge arguments...>
expect() {
  local status=$1 reason=$2 out got
  shift 2
  out=$("$GRAB" judge "$work/window.png" "$@" 2>&1)
  got=$?
  [ "$got" = "$status" ] || fail "judge $*: exit status $got, expected $status: $out"
  [ -z "$reason" ] || grep -q -- "$reason" <<<"$out" || fail "judge $*: no \"$reason\" in: $out"
}

expect 0 "^focus ring #[0-9a-f]* on #[0-9a-f]*, [0-9.]* : 1$" light --ring 1
expect 0 "" light --ring 2
expect 0 "" bright --background-only
expect 1 "^FAIL: background #[0-9a-f]* is not dark" dark
expect 1 "^FAIL: Edit_b's background #ffffff is not dark" dark
expect 1 "^FAIL: background #[0-9a-f]*, expected #28495e or #283e59" dark-tint --background-only
expect 1 "^FAIL: background #[0-9a-f]*, expected #000000" hc-dark
expect 1 "^FAIL: Titel1 on #[0-9a-f]*, not on black" hc-dark
expect 1 "^FAIL: Edit_b on #ffffff, not on black" hc-dark
expect 1 "^FAIL: Rechnen on #[0-9a-f]*, not on white" hc-light
expect 1 "does not lean to the accent's channel r" accent-r --ring 1
expect 1 "^FAIL: .* lies outside the picture" hc-dark --at 600 400
expect 2 "usage" grey
[ "$("$GRAB" backgrounds light)" = "#b4d6ea,#b3cff1" ] || fail "backgrounds light: $("$GRAB" backgrounds light)"
exit "$failed"
