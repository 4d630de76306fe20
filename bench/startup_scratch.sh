#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The start-up benchmark keeps callgrind's output in TMPDIR, as every scratch
# file of the tests, and leaves nothing behind. valgrind is stood in for by a
# script that checks where the output is to go, writes a total there and
# starts the program itself (seconds instead of minutes).
#   startup_scratch.sh <bench_startup> <program>   (inside x11session.sh)
set -u
bench=$1 program=$2
export TMPDIR="$E2E_TMP/scratch"
mkdir -p "$TMPDIR" "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/valgrind" <<'EOF'
#!/bin/bash
out=""
for arg; do case $arg in --callgrind-out-file=*) out=${arg#*=} ;; esac; done
case $out in
  "$TMPDIR"/*) ;;
  *) echo "FAIL: callgrind's output is to go to '$out', outside TMPDIR ($TMPDIR)" >&2; exit 3 ;;
esac
echo "totals: 1000" >"$out"
exec "${@: -1}"
EOF
chmod +x "$E2E_TMP/bin/valgrind"

status=0
PATH="$E2E_TMP/bin:$PATH" "$bench" --instructions --runs 1 "$program" "$program" || status=1
left=$(ls -A "$TMPDIR")
[ -z "$left" ] || { echo "FAIL: left in TMPDIR: $left" >&2; status=1; }
exit $status
