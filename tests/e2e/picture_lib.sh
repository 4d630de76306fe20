# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Settled pictures, for the X11 and the Wayland tests alike (e2e_lib.sh and
# wayland_portal.sh source it); GRAB names the e2e_grab tool.
#
#   settled_with <file> <command...>
#       a picture taken by `<command...> <file>` once two in a row agree: the
#       first paint may follow the mapping, a switch of the look repaints, a
#       blinking caret may differ a little (64 pixels at most)
settled_with() {
  local file=$1 differing
  shift
  "$@" "$file" || return 1
  for _ in $(seq 50); do
    sleep 0.2
    "$@" "$E2E_TMP/again.png" || return 1
    differing=$("$GRAB" --differing "$file" "$E2E_TMP/again.png")
    [ "$differing" != size ] && [ "$differing" -le 64 ] && return 0
    mv "$E2E_TMP/again.png" "$file"
  done
  return 1
}
