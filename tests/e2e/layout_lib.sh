# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The window's controls where its layout table places them, for the scripts
# that click and measure them (e2e_lib.sh sources it; so may a script in the
# Wayland session). The build writes the table as
# LAYOUT_<control>="left top width height" (client-area pixels at
# LAYOUT_PIXELS_PER_INCH, the resolution of the sessions) and
# LAYOUT_<control>_CLASS (tests/e2e/layout.cpp), in the file that
# GLEICHUNG_E2E_LAYOUT names.
. "${GLEICHUNG_E2E_LAYOUT:?names tests/e2e/layout.sh of the build folder (ctest sets it)}"

# control_area <variable> <control>: sets the variable to the control's
# rectangle, "left top width height"; ends the test when there is no such control.
control_area() {
  local rect="LAYOUT_$2"
  [ -n "${!rect:-}" ] || { echo "FAIL: the layout has no control $2" >&2; exit 1; }
  printf -v "$1" '%s' "${!rect}"
}

# inner_area <variable> <control>: the rectangle inside the control's frame,
# where its text stands on its background (a label has none; the frame of an
# edit box is 3 pixels wide, that of a button 4, in the styles of the tests).
inner_area() {
  local left top width height class="LAYOUT_$2_CLASS" inset=0
  control_area "$1" "$2"
  read -r left top width height <<<"${!1}"
  case ${!class} in Edit) inset=3 ;; Button) inset=4 ;; esac
  printf -v "$1" '%s %s %s %s' $((left + inset)) $((top + inset)) \
    $((width - 2 * inset)) $((height - 2 * inset))
}

# control_centre <variable> <control>: its centre "x y" (for click_at).
control_centre() {
  local left top width height
  control_area "$1" "$2"
  read -r left top width height <<<"${!1}"
  printf -v "$1" '%s %s' $((left + width / 2)) $((top + height / 2))
}

# A stretch of the client area that no control covers (they start 40 pixels
# down), where the window's background shows.
# shellcheck disable=SC2034 # for the scripts
BACKGROUND_AREA="8 8 140 24"
