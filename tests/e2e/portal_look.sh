# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Judges a picture of the main window against the look a desktop preference
# asks for; shared by the X11 and the Wayland tests of the desktop's
# preferences. Source it after e2e_lib.sh or wayland_lib.sh (it uses their
# `fail`); GRAB names the e2e_grab tool.
#
#   look_judge <picture> <look> <what> [<x> <y>]
#       the client area at x, y of the picture (0 0 for a picture of the
#       window itself); looks:
#         light     the light tint (#B4D6EA from the toolkit's own light
#                   palette, #B3CFF1 from the GTK theme's colours), text 4.5 : 1
#         bright    a light background of any tint (luminance over 0.4), text 4.5 : 1
#         dark      every part dark (luminance under 0.18), text 4.5 : 1
#         hc-light  black on white (the buttons near white), text 7 : 1
#         hc-dark   white on black (the buttons near black), text 7 : 1
#         accent-<r|g|b>  the tint and the focus ring lean to that channel (an
#                   accent colour of the desktop), text 4.5 : 1
#   look_ring <picture> <look> <what>
#       the focus ring around Edit_a (focused) against the same row above
#       Edit_b (unfocused), 3 : 1 at least: its outer row, which lies on the
#       window's background whatever the widget style draws at the box's edge
#       (Plasma's Breeze style blends the box's own frame into the inner row)
# LOOK_BACKGROUND is set to the measured window background. The points come from
# the window's layout table (layout_lib.sh), which e2e_lib.sh has already read.
declare -F control_area >/dev/null || . "$(dirname "${BASH_SOURCE[0]}")/layout_lib.sh"

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# The channel (r, g or b) in which a colour #rrggbb is strongest.
strongest_channel() {
  local hex=${1#\#}
  local r=$((16#${hex:0:2})) g=$((16#${hex:2:2})) b=$((16#${hex:4:2}))
  if [ "$r" -gt "$g" ] && [ "$r" -gt "$b" ]; then
    echo r
  elif [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ]; then
    echo g
  elif [ "$b" -gt "$r" ] && [ "$b" -gt "$g" ]; then
    echo b
  else
    echo none
  fi
}

look_text_contrast() {
  case $1 in
    hc-*) echo 7 ;;
    *) echo 4.5 ;;
  esac
}

look_judge() {
  local picture=$1 look=$2 what=$3 ox=${4:-0} oy=${5:-0}
  local measured background luminance name x y w h ink contrast minimum
  minimum=$(look_text_contrast "$look")
  read -r x y w h <<<"$BACKGROUND_AREA"
  measured=$("$GRAB" --ink "$picture" $((ox + x)) $((oy + y)) "$w" "$h")
  read -r background luminance _ <<<"$measured"
  LOOK_BACKGROUND=$background
  echo "$what: background $background"
  case $look in
    light)
      [[ $background == "#b4d6ea" || $background == "#b3cff1" ]] ||
        fail "$what: background $background, expected the light tint #b4d6ea or #b3cff1"
      ;;
    bright) at_least "$luminance" 0.4 || fail "$what: background $background is not light" ;;
    dark) below "$luminance" 0.18 || fail "$what: background $background is not dark" ;;
    hc-light) [ "$background" = "#ffffff" ] || fail "$what: background $background, expected #ffffff" ;;
    hc-dark) [ "$background" = "#000000" ] || fail "$what: background $background, expected #000000" ;;
    accent-*)
      [ "$(strongest_channel "$background")" = "${look#accent-}" ] ||
        fail "$what: background $background does not lean to the accent's channel ${look#accent-}"
      ;;
  esac
  local area
  for name in Titel1 Label_a Edit_b Edit_c Rechnen Ende; do
    inner_area area "$name"
    read -r x y w h <<<"$area"
    read -r background luminance ink _ contrast <<<"$("$GRAB" --ink "$picture" $((ox + x)) $((oy + y)) "$w" "$h")"
    echo "$what: $name $ink on $background, $contrast : 1"
    at_least "$contrast" "$minimum" || fail "$what: $name $ink on $background has only $contrast : 1"
    case $look in
      dark) below "$luminance" 0.18 || fail "$what: $name's background $background is not dark" ;;
      # The buttons of a high-contrast scheme may be a shade off black or white.
      hc-dark) below "$luminance" 0.02 || fail "$what: $name on $background, not on black" ;;
      hc-light) at_least "$luminance" 0.9 || fail "$what: $name on $background, not on white" ;;
    esac
  done
}

look_ring() {
  local picture=$1 look=$2 what=$3 above=2 ring unfocused contrast area a_left a_top b_left
  # In high contrast the boxes are framed, and the ring lies a row further out.
  [[ $look == hc-* ]] && above=3
  control_area area Edit_a
  read -r a_left a_top _ <<<"$area"
  control_area area Edit_b
  read -r b_left _ <<<"$area"
  # A stretch 30 pixels wide, clear of the rounded corners, on the ring's outer row.
  read -r ring _ <<<"$("$GRAB" --ink "$picture" $((a_left + 12)) $((a_top - above)) 30 1)"
  read -r unfocused _ <<<"$("$GRAB" --ink "$picture" $((b_left + 12)) $((a_top - above)) 30 1)"
  contrast=$("$GRAB" --contrast "$ring" "$unfocused")
  echo "$what: focus ring $ring on $unfocused, $contrast : 1"
  at_least "$contrast" 3 || fail "$what: the focus ring $ring has only $contrast : 1 against $unfocused"
  case $look in
    accent-*)
      [ "$(strongest_channel "$ring")" = "${look#accent-}" ] ||
        fail "$what: the focus ring $ring does not lean to the accent's channel ${look#accent-}"
      ;;
  esac
}
