#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

"""Names every test that was skipped in a CTest run, with its reason, one line each:

    skipped: <test>: <reason>

from the JUnit file of the run (ctest --output-junit <file>). A test is skipped when CTest
says so (a script's skip exit code, whose message is the reason, or a GoogleTest case that
called GTEST_SKIP() << reason), and so is every GoogleTest case that was skipped inside a
test that passed (a test program run with a filter of several cases): then the line names
the case too. A run in which nothing was skipped prints nothing.

    scripts/skipped-tests.py <junit file>
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

# GoogleTest's record of a skipped case: the place and "Skipped", the reason on the lines
# after it, then the case's end.
GTEST_SKIP = re.compile(
    r"^[^\n]*: Skipped\n(?P<reason>.*?)\n*^\[  SKIPPED \] (?P<case>\S+)", re.M | re.S
)


def one_line(text):
    return " ".join(text.split()) or "(no reason given)"


def script_reason(output):
    """A script says why it skips on a line starting with SKIP, else on its last line."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    marked = [line for line in lines if line.upper().startswith("SKIP")]
    if marked:
        return re.sub(r"^SKIP(PED)?:?\s*", "", marked[-1], flags=re.I)
    return lines[-1] if lines else ""


def skips(junit_file):
    for case in ElementTree.parse(junit_file).getroot().iter("testcase"):
        name = case.get("name")
        output = case.findtext("system-out") or ""
        gtest = list(GTEST_SKIP.finditer(output))
        if case.find("skipped") is not None:
            if gtest:
                # One case per CTest test (discovered), named as CTest names it.
                yield name, one_line(gtest[-1].group("reason"))
            else:
                yield name, one_line(script_reason(output))
        else:
            for match in gtest:
                yield f"{name} {match.group('case')}", one_line(match.group("reason"))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for name, reason in skips(sys.argv[1]):
        print(f"skipped: {name}: {reason}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
