#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# A main window that cannot be created, or cannot be shown, ends the program
# with exit code 1 after the "Anwendungsfehler" box, which names the error's
# class, the module and the offset of the code that was running, and the
# message with a full stop; Ctrl+C copies that text.
#   fatal_report.sh <gleichung_fatal_probe>
probe=$1
status=0

# check <probe option or ""> <expected first line> <expected message line>
check() {
  local output code
  # A generous limit: the probe presses OK itself at once, the limit only
  # keeps a hanging probe from hanging the test.
  output=$(timeout 60 "$probe" --report $1 2>/dev/null)
  code=$?
  local fails=""
  [ "$code" = 1 ] || fails+=" exit code $code, expected 1;"
  [ "$(sed -n 1p <<<"$output")" = Anwendungsfehler ] || fails+=" caption;"
  grep -Eqx "$2" <<<"$(sed -n 2p <<<"$output")" || fails+=" first line;"
  grep -Eqx "$3" <<<"$(sed -n 3p <<<"$output")" || fails+=" message;"
  # Ctrl+C copies the box's text, as in every message box of the program.
  [ "$(sed -n 4,5p <<<"$output")" = "$(sed -n 2,3p <<<"$output")" ] || fails+=" Ctrl+C copy;"
  [ "$(wc -l <<<"$output")" = 5 ] || fails+=" more lines than expected;"
  if [ -n "$fails" ]; then
    echo "FAIL (${1:-creation fails}):$fails" >&2
    echo "--- box ---"$'\n'"$output" >&2
    status=1
  fi
}

check "" 'Exception EResNotFound in Modul gleichung_fatal_probe bei [0-9A-F]{8}\.' \
  'Ressource TForm1 wurde nicht gefunden\.'
check --fail-on-show 'Exception EOutOfMemory in Modul gleichung_fatal_probe bei [0-9A-F]{8}\.' \
  'Zu wenig Arbeitsspeicher\.'
exit "$status"
