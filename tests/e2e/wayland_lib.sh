# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Helpers for tests that run inside waylandsession.sh. Source this file.
#
# What a window is to the compositor is read from its protocol log
# ($WESTON_LOG, the requests as the compositor received them), so the checks
# see what the compositor saw, not what the program believes it sent.

. "$(dirname "${BASH_SOURCE[0]}")/result_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

# finish: ends the test with the collected result (E2E_FAILED); a program
# still running (PROGRAM_PID) is stopped, and on failure its output
# ($E2E_TMP/program.out) is shown.
finish() {
  if [ -n "${PROGRAM_PID:-}" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
    kill "$PROGRAM_PID" 2>/dev/null
    wait_for_exit "$PROGRAM_PID" 10
  fi
  if [ "$E2E_FAILED" != 0 ] && [ -s "$E2E_TMP/program.out" ]; then
    echo "--- program output ---" >&2
    cat "$E2E_TMP/program.out" >&2
  fi
  exit "$E2E_FAILED"
}

# Prints one line per toplevel window that has been mapped, in the order they
# mapped: "<title><TAB><app id><TAB><window geometry: x, y, width, height>".
# A toplevel is mapped by the first commit that carries a buffer after the
# client acknowledged a configure event; the geometry is the last one set by
# then (the outer bounds of the window, frame included, shadows excluded).
mapped_toplevels() {
  awk '
    function id(s) { sub(/^[^@]*@/, "", s); sub(/[^0-9].*$/, "", s); return s }
    function newId(s) { sub(/^.*new id /, "", s); return id(s) }
    function quoted(s) { if (match(s, /\("[^"]*"\)/)) return substr(s, RSTART + 2, RLENGTH - 4); return "" }
    index($0, "[proto] client ") {
      rest = substr($0, index($0, "[proto] client ") + 15)
      c = substr(rest, 1, index(rest, " ") - 1); rest = substr(rest, length(c) + 2)
      # weston 14 (Debian 13) writes the client'"'"'s "(PID n)" here; weston 10 (Debian 12) does not.
      sub(/^\(PID [0-9]+\) /, "", rest)
      if (substr(rest, 1, 3) != "rq ") next
      rq = substr(rest, 4)
      if (rq ~ /^xdg_wm_base@[0-9]+\.get_xdg_surface\(/) {
        split(rq, part, ", ")
        surfaceOf[c, newId(part[1])] = id(part[2])
      } else if (rq ~ /^xdg_surface@[0-9]+\.get_toplevel\(/) {
        s = id(rq); t = newId(rq)
        toplevelOf[c, surfaceOf[c, s]] = t; xdgOf[c, t] = s
      } else if (rq ~ /^xdg_toplevel@[0-9]+\.set_title\(/) {
        title[c, id(rq)] = quoted(rq)
      } else if (rq ~ /^xdg_toplevel@[0-9]+\.set_app_id\(/) {
        appId[c, id(rq)] = quoted(rq)
      } else if (rq ~ /^xdg_surface@[0-9]+\.set_window_geometry\(/) {
        g = rq; sub(/^[^(]*\(/, "", g); sub(/\).*$/, "", g); geometry[c, id(rq)] = g
      } else if (rq ~ /^xdg_surface@[0-9]+\.ack_configure\(/) {
        acked[c, id(rq)] = 1
      } else if (rq ~ /^wl_surface@[0-9]+\.attach\(/) {
        attached[c, id(rq)] = (rq !~ /attach\(nil/)
      } else if (rq ~ /^wl_surface@[0-9]+\.commit\(/) {
        w = id(rq)
        if (!((c, w) in toplevelOf)) next
        t = toplevelOf[c, w]
        if (!mapped[c, t] && acked[c, xdgOf[c, t]] && attached[c, w]) {
          mapped[c, t] = 1
          print title[c, t] "\t" appId[c, t] "\t" geometry[c, xdgOf[c, t]]
        }
      }
    }
  ' "$WESTON_LOG" 2>/dev/null
}

# Waits until a toplevel titled $1 is mapped; prints "<app id><TAB><geometry>".
# Fails after $2 seconds (default 30).
wait_for_toplevel() {
  local title=$1 limit=${2:-30} line
  local deadline=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$deadline" ]; do
    line=$(mapped_toplevels | awk -F'\t' -v t="$title" '$1 == t { print $2 "\t" $3; exit }')
    if [ -n "$line" ]; then
      printf '%s\n' "$line"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
