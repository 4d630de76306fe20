# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The result of an end-to-end test, one for the X11 and the Wayland libraries
# (e2e_lib.sh, wayland_lib.sh source it): `fail <message>` reports a failed
# check and lets the test go on; E2E_FAILED is 1 once one has failed, and the
# exit status the test ends with (their `finish`).
E2E_FAILED=0
fail() {
  echo "FAIL: $*" >&2
  E2E_FAILED=1
}
