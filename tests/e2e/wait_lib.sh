# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# wait_until <seconds> <command...>: runs the command every 0.1 s until it
# succeeds (returns 0) or the time is up (returns 1). Sourced by x11session.sh
# and e2e_lib.sh.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# process_ended <pid | -- -pgid>: true once that process (group) is gone.
process_ended() { ! kill -0 "$@" 2>/dev/null; }
