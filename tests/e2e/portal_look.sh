# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Judges a picture of the main window against the look a desktop preference
# asks for; shared by the X11 and the Wayland tests of the desktop's
# preferences. The judging is the picture tool's (e2e_grab judge: the looks,
# what each asks and the contrasts it holds them to are in its usage); this
# only asks it and reports. Source it after e2e_lib.sh or wayland_lib.sh (it
# uses their `fail`); GRAB names the e2e_grab tool.
#
#   look_judge <picture> <look> <what> [judge options...]
#       e.g. --at <x> <y> for the client area at x, y of the picture (a
#       picture of the output rather than of the window), --ring <rows> for the
#       focus ring around Edit_a; LOOK_BACKGROUND is set to the measured
#       window background
#   look_shows <picture> <look>
#       true when the picture's window background is the look's (no report)
#   look_backgrounds <look>
#       the backgrounds the look allows, "#rrggbb[,#rrggbb...]" (light,
#       dark-tint, hc-light, hc-dark)

look_judge() {
  local picture=$1 look=$2 what=$3 report status line failed=0
  shift 3
  report=$("$GRAB" judge "$picture" "$look" "$@")
  status=$?
  LOOK_BACKGROUND=$(sed -n 's/^background //p' <<<"$report")
  while IFS= read -r line; do
    case $line in
      "FAIL: "*) fail "$what: ${line#FAIL: }"; failed=1 ;;
      ?*) echo "$what: $line" ;;
    esac
  done <<<"$report"
  [ "$status" = 0 ] || [ "$failed" = 1 ] ||
    fail "$what: the picture could not be judged against $look (status $status)"
}

look_shows() { "$GRAB" judge "$1" "$2" --background-only >/dev/null; }

look_backgrounds() { "$GRAB" backgrounds "$1"; }
