#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# scripts/skipped-tests.py names each skipped test of a CTest JUnit file with its reason: a
# script's skip (its SKIP line), a discovered GoogleTest case that called GTEST_SKIP() (the
# reason below GoogleTest's "Skipped"), and a case skipped inside a test that passed as a
# whole; passed and failed tests are not named, and a run without skips prints nothing.
#   skipped_tests.sh <scripts/skipped-tests.py>
set -u
script=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-skipped-test.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

cat >"$scratch/skips.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="host" tests="5" failures="1" disabled="0" skipped="2">
  <testcase name="scripts.tree" classname="scripts.tree" time="0.1" status="notrun">
    <skipped message="Skipped"/>
    <system-out>starting
SKIP: needs root
</system-out>
  </testcase>
  <testcase name="Locale.German" classname="Locale.German" time="0.2" status="notrun">
    <skipped message="Skipped"/>
    <system-out>[ RUN      ] Locale.German
tests/core/test_locale.cpp:31: Skipped
de_DE.UTF-8 is not
  installed here

[  SKIPPED ] Locale.German (0 ms)
</system-out>
  </testcase>
  <testcase name="target.all" classname="target.all" time="1.0" status="run">
    <system-out>[ RUN      ] Fpenv.Traps
tests/core/test_fpenv.cpp:12: Skipped
no traps on this CPU

[  SKIPPED ] Fpenv.Traps (0 ms)
[ RUN      ] Fpenv.Rounding
[       OK ] Fpenv.Rounding (0 ms)
</system-out>
  </testcase>
  <testcase name="core.ok" classname="core.ok" time="0.1" status="run">
    <system-out>[       OK ] Core.Ok (0 ms)</system-out>
  </testcase>
  <testcase name="core.bad" classname="core.bad" time="0.1" status="fail">
    <failure message="Failed"/>
    <system-out>SKIP is a word this test prints</system-out>
  </testcase>
</testsuite>
XML
expected='skipped: scripts.tree: needs root
skipped: Locale.German: de_DE.UTF-8 is not installed here
skipped: target.all Fpenv.Traps: no traps on this CPU'
actual=$("$script" "$scratch/skips.xml") || fail "exit $? on a file with skips"
[ "$actual" = "$expected" ] || fail "expected:
$expected
got:
$actual"

cat >"$scratch/none.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="host" tests="1" failures="0" disabled="0" skipped="0">
  <testcase name="core.ok" classname="core.ok" time="0.1" status="run"><system-out/></testcase>
</testsuite>
XML
actual=$("$script" "$scratch/none.xml") || fail "exit $? on a file without skips"
[ -z "$actual" ] || fail "a run without skips printed: $actual"

"$script" "$scratch/missing.xml" >/dev/null 2>&1 && fail "a missing file was taken as no skips"
exit $status
