# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

"""What a blind user hears of gleichung, from the screen reader Orca itself.

Orca's speech goes to a speech server that does not exist, so nothing is
heard; what it says stands in its debug record, one line "SPEECH OUTPUT: '...'"
per phrase. The program is worked by keyboard as a user would (xdotool):
coefficients typed, Rechnen, Tab to both roots, Werte löschen, then every other
outcome of Rechnen, the linear equation whose root overflows (its error box,
then its message once the box is closed) and an invalid coefficient with its
error box, Ende. Each
step waits for what Orca must say next, in order: a box's name before its
value, the value whole, each outcome once after its Rechnen and never again
after Werte löschen.

Orca runs in a PID namespace of its own, out of sight of any other Orca of
the same user: Orca refuses to start beside a process named "orca", and the
test never replaces or stops someone else's. To prove it, a stand-in process
named "orca" runs beside the test's Orca for the whole test.

    screen_reader.py <gleichung>

Run by a11y_session.sh, which provides the session and accessibility buses.
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import time

LIMIT = 60.0  # seconds Orca may take to say what a step makes it say
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")
# Orca's record once it listens: "ORCA: Starting registry" (Orca 43, Debian 12),
# "Starting Atspi main event loop" (Orca 48, Debian 13).
STARTED = ("ORCA: Starting registry", "Starting Atspi main event loop")
# With speech on, Orca echoes the keys pressed ("tab", "return", and each
# character typed) among what the program makes it say (Orca 43 and 48 alike).
# Skipped when matching.
KEY_ECHOES = {"tab", "return", "enter", "shift", "left shift", "right shift", "space"}
# A typed character is echoed as itself or by its name: "-" is "dash" to
# Orca 43 (Debian 12) and "-" to Orca 48 (Debian 13); "," is "comma" to Orca 43.
CHARACTER_NAMES = {"-": ("dash",), ",": ("comma",)}


class Stop(Exception):
    """A step failed; the steps after it build on it."""


def private_pid_namespace():
    """The command prefix that starts a program in a PID namespace of its own,
    with its own /proc, so that it sees no other process; through a user
    namespace where we are not root. The program dies with the namespace's
    starter. The mounts' propagation stays as it is (in a chroot the root is
    no mount point and cannot be changed); only the namespace's copy of /proc
    is made private before a /proc of its own is mounted over it, so that
    nothing reaches the mounts of others."""
    prefix = ["unshare", "--pid", "--fork", "--kill-child", "--mount", "--propagation", "unchanged"]
    if os.geteuid() != 0:
        prefix.insert(1, "--map-root-user")
    own_proc = 'mount --make-rprivate /proc && mount -t proc proc /proc && exec "$@"'
    return prefix + ["--", "/bin/sh", "-c", own_proc, "orca-namespace"]


class Orca:
    """Orca speaking to nowhere, and what it would have said.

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
        # Speech on, its server a socket that cannot exist: Orca 48 with speech
        # disabled records nothing spoken, and nothing may be heard or start a
        # speech server.
        env["SPEECHD_ADDRESS"] = "unix_socket:/dev/null/gleichung-no-speech.sock"
        self.output = os.path.join(workdir, "orca.out")
        with open(self.output, "w") as output:
            self.process = subprocess.Popen(
                private_pid_namespace() +
                ["/usr/bin/python3", "-c", self.LAUNCH, "--disable", "braille",
                 "--user-prefs", prefs, "--debug-file", self.path],
                env=env, stdout=output, stderr=subprocess.STDOUT)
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
        for raw in complete:
            line = raw.decode("utf-8", "replace")
            self.lines.append(line)
            match = SPEECH.search(line)
            if match:
                self.spoken.append(match.group(1).strip())

    def wait_for_line(self, texts):
        """Waits until the record holds a line with one of the texts."""
        deadline = time.monotonic() + LIMIT
        while time.monotonic() < deadline:
            self._read()
            if any(text in line for line in self.lines for text in texts):
                return True
            if self.process.poll() is not None:
                return False
            time.sleep(0.05)
        return False

    def mark(self):
        self._read()
        return len(self.spoken)

    def wait_for_echo(self, mark, text):
        """Waits until Orca has echoed each character of the typed text, in
        order, since the mark; False when it has not within LIMIT."""
        deadline = time.monotonic() + LIMIT
        while True:
            said, at = self.said_since(mark), 0
            for character in text:
                forms = (character,) + CHARACTER_NAMES.get(character, ())
                while at < len(said) and said[at] not in forms:
                    at += 1
                if at == len(said):
                    break
                at += 1
            else:
                return True
            if time.monotonic() > deadline or self.process.poll() is not None:
                return False
            time.sleep(0.05)

    def said_since(self, mark):
        self._read()
        return self.spoken[mark:]

    def stop(self):
        """Ends the namespace's starter, and with it Orca and all it started."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class StandIn:
    """Another process of this user named "orca", as the user's own screen
    reader would be."""

    def __init__(self, workdir):
        named = os.path.join(workdir, "stand-in", "orca")
        os.makedirs(os.path.dirname(named), exist_ok=True)
        if not os.path.exists(named):
            os.symlink("/bin/sleep", named)
        self.process = subprocess.Popen([named, "3600"])
        found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                               capture_output=True, text=True).stdout.split()
        if str(self.process.pid) not in found:
            fail(f"the stand-in is not seen as orca: pgrep found {found}")

    def check_running(self):
        if self.process.poll() is not None:
            fail("the other process named orca was ended")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


# What Orca says, as alternatives where its releases differ: each item of a
# block is a list of forms, each form the phrases it is said as.
def phrase(text):
    return [(text,)]


def button(caption):
    """A push button: "Rechnen push button." (Orca 43), "Rechnen button." (Orca 48)."""
    return [(f"{caption} push button.",), (f"{caption} button.",)]


def notification(text):
    """A notification: one phrase "notification x1 = 2,00." (Orca 43); the role
    and the text as two phrases, "notification" and "x1 = 2,00" (Orca 48)."""
    return [(f"notification {text}.",), ("notification", text)]


def alert(message):
    """An error box, named by its caption and its message: "alert gleichung:
    Gleitkommaüberlauf." (Orca 43 and 48 alike)."""
    return [(f"alert gleichung: {message}",)]


def say(*items):
    """A block: items that Orca says one after the other."""
    return list(items)


def is_key_echo(spoken):
    return spoken.rstrip(".").lower() in KEY_ECHOES


def match_at(said, i, block):
    """Where `block` ends when it stands at said[i], key echoes between its
    phrases skipped; -1 when it does not stand there."""
    for forms in block:
        for form in forms:
            j = i
            matched = True
            for text in form:
                while j < len(said) and is_key_echo(said[j]) and said[j] != text:
                    j += 1
                if j >= len(said) or said[j] != text:
                    matched = False
                    break
                j += 1
            if matched:
                i = j
                break
        else:
            return -1
    return i


def find_block(said, block, start=0):
    """(start, end) of the first place from `start` where `block` stands."""
    for i in range(start, len(said)):
        if is_key_echo(said[i]):
            continue
        end = match_at(said, i, block)
        if end >= 0:
            return i, end
    return -1, -1


def count_block(said, block):
    count, start = 0, 0
    while True:
        found, end = find_block(said, block, start)
        if found < 0:
            return count
        count, start = count + 1, end


failures = []


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    failures.append(message)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--", text], check=True)


class EditBox:
    """What Orca says when the focus enters an edit box: name and role, then
    the whole value (selected, as entering by keyboard selects it), then what
    the box is for."""

    def __init__(self, name, value, description):
        self.block = [phrase(f"{name} = text."), phrase(f"{value} selected."),
                      phrase(f"{description}.")]
        self.value = value


class Scenario:
    def __init__(self, orca):
        self.orca = orca

    def step(self, label, action, *expected):
        """Acts, then waits until Orca has said the expected blocks, in this
        order, each as consecutive phrases. For an edit box its value must not
        have been said before its name: neither selected nor, where it cannot
        be the echo of a typed character, alone."""
        return self.step_any(label, action, list(expected))

    def step_any(self, label, action, *alternatives):
        """As step, for the first of several sequences of blocks that Orca says."""
        mark = self.orca.mark()
        action()
        deadline = time.monotonic() + LIMIT
        while True:
            said = self.orca.said_since(mark)
            found = None
            for expected in alternatives:
                blocks = [e.block if isinstance(e, EditBox) else e for e in expected]
                places, start = [], 0
                for block in blocks:
                    at, end = find_block(said, block, start)
                    if at < 0:
                        break
                    places.append(at)
                    start = end
                if len(places) == len(blocks):
                    found = (expected, places, start)
                    break
            if found is not None:
                break
            if time.monotonic() > deadline or self.orca.process.poll() is not None:
                fail(f"{label}: Orca did not say {alternatives}; it said {said}")
                raise Stop
            time.sleep(0.05)
        expected, places, start = found
        for box, at in zip(expected, places):
            if isinstance(box, EditBox):
                early = [p for p in said[:at]
                         if p == f"{box.value} selected." or (p == box.value and len(p) > 1)]
                if early:
                    fail(f"{label}: the value was said before the name: {said[:start]}")
        return said


def main(program):
    workdir = os.environ.get("E2E_TMP") or tempfile.mkdtemp()
    stand_in = StandIn(workdir)
    orca = Orca(workdir)
    process = None
    try:
        if not orca.wait_for_line(STARTED):
            with open(orca.output, errors="replace") as output:
                said = output.read()[-3000:]
            fail(f"Orca did not start; its output:\n{said}\nits record ends:\n" +
                 "\n".join(orca.lines[-20:]))
            raise Stop
        # A German user: the decimal separator is a comma.
        env = dict(os.environ, LC_ALL="de_DE.UTF-8")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # Orca's presence turns it on
        process = subprocess.Popen([program], env=env)
        run(Scenario(orca), process)
        stand_in.check_running()
    except Stop:
        pass
    finally:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
        orca.stop()
        stand_in.stop()
    # The whole record of what was said, for the log (ctest -V).
    out = sys.stderr if failures else sys.stdout
    print("Orca said:", file=out)
    for spoken in orca.spoken:
        print(f"  {spoken}", file=out)
    if failures:
        print(f"screen reader: {len(failures)} failures", file=sys.stderr)
        return 1
    print("screen reader: passed")
    return 0


# The outcomes of Rechnen, shared with the widget tests: coefficients as typed
# under a German locale, and the words a screen reader hears.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                       "rechnen_outcomes.json"), encoding="utf-8") as table:
    CASES = {case["name"]: case for case in json.load(table)["cases"]}
FIRST = CASES["two roots"]  # typed first; both roots are then visited by Tab
FIRST_OUTCOME = FIRST["announced"]
# Every other outcome of Rechnen, as the window words it.
OUTCOMES = [(case["name"], tuple(case["coefficients"]), case["announced"])
            for case in CASES.values() if not case["error"] and case is not FIRST]
# The linear equation whose root overflows: its message stands, then the error box.
OVERFLOW = tuple(CASES["linear root overflows"]["coefficients"])
OVERFLOW_MESSAGE = CASES["linear root overflows"]["announced"]
OVERFLOW_ERROR = CASES["linear root overflows"]["error"]
# An invalid coefficient, typed into Edit_a: only the error box speaks.
INVALID = CASES["invalid text"]


def run(scenario, process):
    step = scenario.step
    nothing = lambda: None  # noqa: E731
    tab = lambda: key("Tab")  # noqa: E731
    back = lambda: key("shift+Tab")  # noqa: E731
    enter = lambda: key("Return")  # noqa: E731
    announced = [FIRST_OUTCOME]  # each outcome's words, in order
    neu_marks = []  # where each Werte löschen was pressed

    def enter_coefficients(label, values):
        """From Edit_a just entered with its "0" selected: types the three
        values (a "0" stays as it stands), Tab to Rechnen."""
        names = ("a", "b", "c")
        for i, value in enumerate(values):
            if value != "0":
                # The echo of the typing is over before the next key.
                mark = scenario.orca.mark()
                type_text(value)
                if not scenario.orca.wait_for_echo(mark, value):
                    fail(f"{label}: Orca did not echo the typed {value!r}; "
                         f"it said {scenario.orca.said_since(mark)}")
                    raise Stop
            if i < 2:
                nxt = names[i + 1]
                step(f"{label}: Tab to Edit_{nxt}", tab,
                     EditBox(nxt, "0", f"Koeffizient {nxt}"))
        step(f"{label}: Tab to Rechnen", tab, say(button("Rechnen")))

    def neu_from_result(label, values):
        """From a result, where the window keeps the focus: Tab round to
        Werte löschen and press it; Edit_a is entered with its "0"."""
        for name, value in zip(("a", "b", "c"), values):
            step(f"{label}: Tab to Edit_{name}", tab,
                 EditBox(name, value, f"Koeffizient {name}"))
        step(f"{label}: Tab to neu", tab, say(button("Werte löschen")))
        neu_marks.append(scenario.orca.mark())
        step(f"{label}: neu", enter, EditBox("a", "0", "Koeffizient a"))

    # The window opens with the focus in Edit_a.
    step("start", nothing, EditBox("a", "0", "Koeffizient a"))
    outcome_mark = scenario.orca.mark()
    a, b, c = FIRST["coefficients"]
    x1, x2 = FIRST["shows"]["Edit_x1"], FIRST["shows"]["Edit_x2"]
    enter_coefficients(FIRST["name"], (a, b, c))
    step("Rechnen", enter, say(notification(FIRST_OUTCOME)))

    # From the window itself, Tab starts again at Edit_a and goes on to both roots.
    step("Tab to Edit_a", tab, EditBox("a", a, "Koeffizient a"))
    step(f"Tab to Edit_b, holding {b}", tab, EditBox("b", b, "Koeffizient b"))
    step("Tab to Edit_c", tab, EditBox("c", c, "Koeffizient c"))
    step("Tab to neu", tab, say(button("Werte löschen")))
    step("Tab to Ende", tab, say(button("Ende")))
    step("Tab to Edit_x2", tab, EditBox("x2", x2, "Lösung x2"))
    step("Tab to Edit_x1", tab, EditBox("x1", x1, "Lösung x1"))

    step("Shift+Tab to Edit_x2", back, EditBox("x2", x2, "Lösung x2"))
    step("Shift+Tab to Ende", back, say(button("Ende")))
    step("Shift+Tab to neu", back, say(button("Werte löschen")))
    neu_marks.append(scenario.orca.mark())
    step("neu", enter, EditBox("a", "0", "Koeffizient a"))

    # Every other outcome, each heard once after its Rechnen.
    for label, values, words in OUTCOMES:
        enter_coefficients(label, values)
        step(f"{label}: Rechnen", enter, say(notification(words)))
        announced.append(words)
        neu_from_result(label, values)

    # The linear root overflows: the error box is heard with its text (Orca 48
    # reads no text of one word from the box's label; the box's name holds
    # it), and the message the window shows once the box is closed.
    enter_coefficients("overflow", OVERFLOW)
    said = step("overflow: Rechnen", enter, say(alert(OVERFLOW_ERROR + "."), button("OK")))
    if count_block(said, [notification(OVERFLOW_MESSAGE)]) != 0:
        fail(f"overflow: the message was said while the error box was up: {said}")
    if sum(OVERFLOW_ERROR in spoken for spoken in said) != 1:
        fail(f"overflow: the error box's text was not said once: {said}")
    step("overflow: OK, back in the window", enter, EditBox("a", "0", "Koeffizient a"),
         say(notification(OVERFLOW_MESSAGE)))
    announced.append(OVERFLOW_MESSAGE)
    step("overflow: Tab to Edit_b", tab, EditBox("b", OVERFLOW[1], "Koeffizient b"))
    step("overflow: Tab to Edit_c", tab, EditBox("c", OVERFLOW[2], "Koeffizient c"))
    step("overflow: Tab to neu", tab, say(button("Werte löschen")))
    neu_marks.append(scenario.orca.mark())
    step("overflow: neu", enter, EditBox("a", "0", "Koeffizient a"))

    # An invalid coefficient: only the error box speaks.
    invalid = INVALID["coefficients"]
    enter_coefficients("invalid", invalid)
    invalid_mark = scenario.orca.mark()
    step(f"invalid: Rechnen with {invalid[0]!r}", enter,
         say(alert(INVALID["error"] + "."), button("OK")))
    step("invalid: OK, back in the window", enter, EditBox("a", invalid[0], "Koeffizient a"))
    step("Shift+Tab to Ende", back, say(button("Ende")))

    # Each outcome said once, after its Rechnen; nothing of it after neu.
    said = scenario.orca.said_since(outcome_mark)
    # (Two outcomes may be worded alike: then the words are said once for each.)
    for words in dict.fromkeys(announced):
        times, expected = count_block(said, [notification(words)]), announced.count(words)
        if times != expected:
            fail(f"{words!r} was said {times} times, expected {expected}")
    for neu_mark, next_words in zip(neu_marks, announced[1:] + [None]):
        after = scenario.orca.said_since(neu_mark)
        if next_words is not None:
            found, _ = find_block(after, [notification(next_words)])
            after = after[:found] if found >= 0 else after
        else:
            after = after[:invalid_mark - neu_mark]
        stale = [p for p in after if p.startswith("notification")]
        if stale:
            fail(f"after neu, before the next outcome, Orca said {stale}")
    stale = [p for p in scenario.orca.said_since(invalid_mark) if p.startswith("notification")]
    if stale:
        fail(f"the invalid coefficient was announced as {stale}")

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
