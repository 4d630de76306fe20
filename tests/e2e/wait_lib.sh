# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Waiting with a deadline, for the sessions (x11session.sh) and the tests'
# libraries (e2e_lib.sh, wayland_lib.sh, portal_lib.sh).
#
# wait_until <seconds> <command...>: runs the command every 0.1 s until it
# succeeds (returns 0) or the time is up (returns 1).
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

# wait_for_exit <pid> [seconds]: waits for a child process to end (E2E_WAIT
# seconds, 30 unless set) and sets EXIT_CODE to its exit code; one that does
# not end in time is killed (EXIT_CODE empty) and it returns 1.
wait_for_exit() {
  if ! wait_until "${2:-${E2E_WAIT:-30}}" process_ended "$1"; then
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    EXIT_CODE=""
    return 1
  fi
  wait "$1"
  EXIT_CODE=$?
  return 0
}
