# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

"""What a blind user hears of gleichung, from the screen reader Orca itself.

Orca runs with speech and braille switched off; what it would say stands in
its debug record, one line "SPEECH OUTPUT: '...'" per phrase. The program is
worked by keyboard as a user would (xdotool): coefficients typed, Rechnen,
Tab to both roots, Werte löschen, an invalid coefficient and its error box,
Ende. Each step waits for what Orca must say next, in order: a box's name
before its value, the value whole, the outcome after Rechnen once and never
again after Werte löschen.

    screen_reader.py <gleichung>

Run by a11y_session.sh, which provides the session and accessibility buses.
"""

import os
import re
import subprocess
import sys
import tempfile
import threading
import time

LIMIT = 60.0  # seconds Orca may take to say what a step makes it say
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")


class Stop(Exception):
    """A step failed; the steps after it build on it."""


class Orca:
    """Orca with speech and braille off, and what it would have said.

    Orca writes its record through a buffer; started here, it writes each line
    as it goes, so each phrase can be read as soon as it is spoken."""

    # Orca's own start, with the files it writes line-buffered.
    LAUNCH = ("import builtins, runpy\n"
              "plain_open = builtins.open\n"
              "def line_buffered_open(file, mode='r', buffering=-1, *args, **kwargs):\n"
              "    if 'w' in mode and 'b' not in mode and buffering == -1:\n"
              "        buffering = 1\n"
              "    return plain_open(file, mode, buffering, *args, **kwargs)\n"
              "builtins.open = line_buffered_open\n"
              "runpy.run_path('/usr/bin/orca', run_name='__main__')\n")

    def __init__(self, workdir):
        self.lines = []  # every line of the record
        self.spoken = []  # the phrases, in order
        self.path = os.path.join(workdir, "orca-debug.log")
        open(self.path, "w").close()
        prefs = os.path.join(workdir, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        # Orca's own messages in English: the phrases below are its words.
        env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG"))}
        env["LC_ALL"] = "C.UTF-8"
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", self.LAUNCH, "--disable", "speech", "--disable", "braille",
             "--user-prefs", prefs, "--debug-file", self.path],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        self.lock = threading.Lock()
        self.offset = 0
        self.pending = b""

    def _read(self):
        """Takes in what Orca has written since the last look."""
        with open(self.path, "rb") as record:
            record.seek(self.offset)
            data = record.read()
        self.offset += len(data)
        self.pending += data
        *complete, self.pending = self.pending.split(b"\n")
        with self.lock:
            for raw in complete:
                line = raw.decode("utf-8", "replace")
                self.lines.append(line)
                match = SPEECH.search(line)
                if match:
                    self.spoken.append(match.group(1).strip())

    def wait_for_line(self, text):
        deadline = time.monotonic() + LIMIT
        while time.monotonic() < deadline:
            self._read()
            with self.lock:
                if any(text in line for line in self.lines):
                    return True
            if self.process.poll() is not None:
                return False
            time.sleep(0.05)
        return False

    def mark(self):
        self._read()
        with self.lock:
            return len(self.spoken)

    def said_since(self, mark):
        self._read()
        with self.lock:
            return self.spoken[mark:]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def find_block(said, block):
    """Index of the first place where `block` stands as consecutive phrases."""
    for i in range(len(said) - len(block) + 1):
        if said[i:i + len(block)] == block:
            return i
    return -1


failures = []


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    failures.append(message)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--", text], check=True)


def edit_box(name, value, description):
    """What Orca says when the focus enters an edit box: name and role, then
    the whole value (selected, as entering by keyboard selects it), then what
    the box is for."""
    return {"block": [f"{name} = text.", f"{value} selected.", f"{description}."],
            "value": value}


def say(*phrases):
    return {"block": list(phrases)}


class Scenario:
    def __init__(self, orca):
        self.orca = orca

    def step(self, label, action, expected):
        """Acts, then waits until Orca has said the expected phrases, in a row.
        For an edit box its value must not have been said before its name."""
        mark = self.orca.mark()
        action()
        block = expected["block"]
        deadline = time.monotonic() + LIMIT
        while True:
            said = self.orca.said_since(mark)
            found = find_block(said, block)
            if found >= 0:
                break
            if time.monotonic() > deadline or self.orca.process.poll() is not None:
                fail(f"{label}: Orca did not say {block}; it said {said}")
                raise Stop
            time.sleep(0.05)
        value = expected.get("value")
        if value is not None:
            early = [p for p in said[:found] if p in (value, f"{value} selected.")]
            if early:
                fail(f"{label}: the value was said before the name: {said[:found + len(block)]}")
        return said


def main(program):
    workdir = os.environ.get("E2E_TMP") or tempfile.mkdtemp()
    orca = Orca(workdir)
    process = None
    try:
        if not orca.wait_for_line("ORCA: Starting registry"):
            fail("Orca did not start")
            raise Stop
        # A German user: the decimal separator is a comma.
        env = dict(os.environ, LC_ALL="de_DE.UTF-8")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # Orca's presence turns it on
        process = subprocess.Popen([program], env=env)
        run(Scenario(orca), process)
    except Stop:
        pass
    finally:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
        orca.stop()
    if failures:
        print("Orca said:", file=sys.stderr)
        for phrase in orca.spoken:
            print(f"  {phrase}", file=sys.stderr)
        print(f"screen reader: {len(failures)} failures", file=sys.stderr)
        return 1
    print("screen reader: passed")
    return 0


def run(scenario, process):
    step = scenario.step
    nothing = lambda: None  # noqa: E731
    tab = lambda: key("Tab")  # noqa: E731
    back = lambda: key("shift+Tab")  # noqa: E731
    enter = lambda: key("Return")  # noqa: E731

    # The window opens with the focus in Edit_a.
    step("start", nothing, edit_box("a", "0", "Koeffizient a"))
    type_text("1")
    step("Tab to Edit_b", tab, edit_box("b", "0", "Koeffizient b"))
    type_text("-3")
    step("Tab to Edit_c", tab, edit_box("c", "0", "Koeffizient c"))
    type_text("2")
    step("Tab to Rechnen", tab, say("Rechnen push button."))
    outcome_mark = scenario.orca.mark()
    step("Rechnen", enter, say("notification x1 = 2,00, x2 = 1,00."))

    # From the window itself, Tab starts again at Edit_a and goes on to both roots.
    step("Tab to Edit_a", tab, edit_box("a", "1", "Koeffizient a"))
    step("Tab to Edit_b, holding -3", tab, edit_box("b", "-3", "Koeffizient b"))
    step("Tab to Edit_c", tab, edit_box("c", "2", "Koeffizient c"))
    step("Tab to neu", tab, say("Werte löschen push button."))
    step("Tab to Ende", tab, say("Ende push button."))
    step("Tab to Edit_x2", tab, edit_box("x2", "1,00", "Lösung x2"))
    step("Tab to Edit_x1", tab, edit_box("x1", "2,00", "Lösung x1"))

    step("Shift+Tab to Edit_x2", back, edit_box("x2", "1,00", "Lösung x2"))
    step("Shift+Tab to Ende", back, say("Ende push button."))
    step("Shift+Tab to neu", back, say("Werte löschen push button."))
    neu_mark = scenario.orca.mark()
    step("neu", enter, edit_box("a", "0", "Koeffizient a"))

    type_text("x")
    step("Tab to Edit_b after neu", tab, edit_box("b", "0", "Koeffizient b"))
    step("Tab to Edit_c after neu", tab, edit_box("c", "0", "Koeffizient c"))
    step("Tab to Rechnen after neu", tab, say("Rechnen push button."))
    step("Rechnen with 'x'", enter,
         say("alert gleichung.", "'x' ist kein gültiger Gleitkommawert.", "OK push button."))
    step("OK, back in the window", enter, edit_box("a", "x", "Koeffizient a"))
    step("Shift+Tab to Ende", back, say("Ende push button."))

    # The outcome was said once, after Rechnen; nothing of it after neu.
    said = scenario.orca.said_since(outcome_mark)
    outcome = [p for p in said if "x1 = 2,00" in p or p.startswith("notification")]
    if outcome != ["notification x1 = 2,00, x2 = 1,00."]:
        fail(f"the outcome was said {outcome}, expected once")
    stale = [p for p in scenario.orca.said_since(neu_mark) if p.startswith("notification")]
    if stale:
        fail(f"after neu Orca said {stale}")

    key("Return")
    try:
        code = process.wait(timeout=LIMIT)
    except subprocess.TimeoutExpired:
        fail("Ende did not end the program")
        raise Stop
    if code != 0:
        fail(f"exit code {code} after Ende, expected 0")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
