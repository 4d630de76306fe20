#!/bin/bash
# A main window that cannot be created ends the program with exit code 1
# after the "Anwendungsfehler" box.
#   fatal_report.sh <gleichung_fatal_probe>
output=$(timeout 20 "$1" --report 2>/dev/null)
code=$?
expected_head='Anwendungsfehler'
expected_text='Exception EResNotFound in Modul gleichung_fatal_probe bei [0-9A-F]{8}\.'
expected_message='Ressource TForm1 wurde nicht gefunden\.'
status=0
[ "$code" = 1 ] || { echo "FAIL: exit code $code, expected 1" >&2; status=1; }
[ "$(sed -n 1p <<<"$output")" = "$expected_head" ] || { echo "FAIL: caption" >&2; status=1; }
grep -Eqx "$expected_text" <<<"$(sed -n 2p <<<"$output")" || { echo "FAIL: first line" >&2; status=1; }
grep -Eqx "$expected_message" <<<"$(sed -n 3p <<<"$output")" || { echo "FAIL: message" >&2; status=1; }
[ "$(wc -l <<<"$output")" = 3 ] || { echo "FAIL: more lines than expected" >&2; status=1; }
[ "$status" = 0 ] || { echo "--- box ---"; echo "$output"; } >&2
exit "$status"
