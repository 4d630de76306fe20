# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

"""gleichung as a screen reader meets it, through the accessibility bus alone.

Checks the role, name, description, text and states of every control in the
input state and after each outcome of Rechnen, the focus announcements along
Tab and Shift+Tab, and works the program as a screen reader user would:
coefficients set through the editable-text interface, buttons pressed by
their action, the error box read and dismissed, the program ended by Ende.

    accessibility.py <gleichung>

Run by a11y_session.sh, which provides the session and accessibility buses.
"""

import json
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The binding marks get_action_name deprecated but offers its successor under
# no name of its own (it would clash with the accessible's get_name).
warnings.filterwarnings("ignore", "Atspi.Action.get_action_name", DeprecationWarning)

LIMIT = 30.0  # seconds any awaited event may take on a loaded machine
Role = Atspi.Role
State = Atspi.StateType
KEYSYM_TAB = 0xFF09
SHIFT_MASK = 1 << int(Atspi.ModifierType.SHIFT)

# Every control of the window: role, name and description on the bus, from
# the table the widget tests share.
ROLES = {"label": Role.LABEL, "text": Role.TEXT, "button": Role.PUSH_BUTTON}
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                       "accessible_names.json"), encoding="utf-8") as table:
    CONTROLS = {row["control"]: (ROLES[row["role"]], row["name"], row["description"])
                for row in json.load(table)["controls"]}
INPUTS = ("Edit_a", "Edit_b", "Edit_c")
ALWAYS_SHOWN = ("Titel1", "Titel2", "Label_a", "Label_b", "Label_c", "Ende") + INPUTS

# What shows besides ALWAYS_SHOWN, with the texts of the edit boxes among it
# (None: a label or button, which has no text of its own).
INPUT_STATE = {"Rechnen": None, "Edit_a": "0", "Edit_b": "0", "Edit_c": "0"}

# The outcomes of Rechnen, shared with the widget tests: coefficients as typed
# and what then shows. The program runs under a German locale, so roots are
# written with a decimal comma.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                       "rechnen_outcomes.json"), encoding="utf-8") as table:
    CASES = {case["name"]: case for case in json.load(table)["cases"]}
OUTCOMES = [(case["name"], tuple(case["coefficients"]), case["shows"])
            for case in CASES.values() if not case["error"]]

# Tab cycles, from Edit_a: hidden controls are skipped, the right-hand root
# comes before the left-hand one.
CYCLE_INPUT = ["Edit_b", "Edit_c", "Rechnen", "Ende", "Edit_a"]
CYCLE_INPUT_BACK = ["Ende", "Rechnen", "Edit_c", "Edit_b", "Edit_a"]
CYCLE_TWO_ROOTS = ["Edit_b", "Edit_c", "neu", "Ende", "Edit_x2", "Edit_x1", "Edit_a"]

APP_TITLE = "gleichung"  # the error box's caption: the executable's name
# An invalid coefficient in Edit_a; the error box shows its message with a full stop.
ERROR_INPUT = CASES["invalid text"]["coefficients"][0]
ERROR_MESSAGE = CASES["invalid text"]["error"] + "."

failures = []
focus_events = []  # "role name" of each control that gained the focus, as announced


class Stop(Exception):
    """A step failed, and the steps after it build on it."""


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    failures.append(message)


def stop(message):
    fail(message)
    raise Stop


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(condition):
    """Polls condition() while handling bus events; returns its last value."""
    deadline = time.monotonic() + LIMIT
    while True:
        pump()
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.02)


def on_focus(event):
    if event.detail1 == 1:
        focus_events.append(announced(event.source.get_role(), event.source.get_name()))


def announced(role, name):
    return f"{Atspi.role_get_name(role)} {name!r}"


def states(accessible):
    return set(accessible.get_state_set().get_states())


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def walk(accessible):
    yield accessible
    for child in children(accessible):
        if child is not None:
            yield from walk(child)


def find_program(pid):
    return next((app for app in children(Atspi.get_desktop(0))
                 if app is not None and app.get_process_id() == pid), None)


def windows(app, roles):
    """The program's top-level windows of these roles that show."""
    found = []
    for i in range(app.get_child_count()):
        try:
            window = app.get_child_at_index(i)
            if window.get_role() in roles and State.SHOWING in states(window):
                found.append(window)
        except (GLib.Error, AttributeError):
            pass  # closed while we looked
    return found


def press(accessible):
    actions = [accessible.get_action_name(i) for i in range(accessible.get_n_actions())]
    if "Press" not in actions:
        stop(f"{accessible.get_name()!r} has no press action, only {actions}")
    accessible.do_action(actions.index("Press"))


def find_controls(form):
    """Each control of CONTROLS, found by role and name; checks what never changes."""
    found = {}
    for accessible in walk(form):
        found.setdefault((accessible.get_role(), accessible.get_name()), accessible)
    controls = {}
    for key, (role, name, description) in CONTROLS.items():
        accessible = found.get((role, name))
        if accessible is None:
            stop(f"no {Atspi.role_get_name(role)} named {name!r} for {key}")
        controls[key] = accessible
        if accessible.get_description() != description:
            fail(f"{key} described {accessible.get_description()!r}, expected {description!r}")
        actual = states(accessible)
        if role == Role.LABEL and State.FOCUSABLE in actual:
            fail(f"label {key} is focusable")
        if role == Role.TEXT and not {State.EDITABLE, State.FOCUSABLE} <= actual:
            fail(f"{key} is not editable and focusable")
        if role == Role.PUSH_BUTTON and State.FOCUSABLE not in actual:
            fail(f"button {key} is not focusable")
    return controls


def expected_name(key, shown):
    # The one box for a single root is named by the label in front of it.
    if key == "Edit_x12" and "Label_12" in shown:
        return "x1 = x2 ="
    return CONTROLS[key][1]


def differences(controls, shown, focused):
    """How the window differs from one that shows ALWAYS_SHOWN and `shown`."""
    found = []
    for key, accessible in controls.items():
        actual = states(accessible)
        visible = key in ALWAYS_SHOWN or key in shown
        if (State.SHOWING in actual) != visible:
            found.append(f"{key} {'not ' if visible else ''}showing")
        if visible and accessible.get_name() != expected_name(key, shown):
            found.append(f"{key} named {accessible.get_name()!r}")
        text = shown.get(key)
        # Atspi.Text.get_text: the accessible's own get_text() with a range is
        # gone from the binding of AT-SPI 2.56 / PyGObject 3.50 (Debian 13).
        read = Atspi.Text.get_text(accessible, 0, -1) if text is not None else None
        if text is not None and read != text:
            found.append(f"{key} reads {read!r}, expected {text!r}")
        if (key == focused) != (State.FOCUSED in actual):
            found.append(f"{key} {'not ' if key == focused else ''}focused")
    return found


def expect_window(label, controls, shown, focused=None):
    if not wait_until(lambda: not differences(controls, shown, focused)):
        for difference in differences(controls, shown, focused):
            fail(f"{label}: {difference}")
        raise Stop


def expect_focus_cycle(label, expected, shift=False):
    """Presses Tab (Shift+Tab) once per expected stop; each must be announced."""
    for key in expected:
        focus_events.clear()
        if shift:
            Atspi.generate_keyboard_event(SHIFT_MASK, None, Atspi.KeySynthType.LOCKMODIFIERS)
        Atspi.generate_keyboard_event(KEYSYM_TAB, None, Atspi.KeySynthType.SYM)
        if shift:
            Atspi.generate_keyboard_event(SHIFT_MASK, None, Atspi.KeySynthType.UNLOCKMODIFIERS)
        expected_announcement = announced(*CONTROLS[key][:2])
        if not wait_until(lambda: focus_events):
            stop(f"{label}: no focus announcement, expected {expected_announcement}")
        if focus_events[0] != expected_announcement:
            stop(f"{label}: focus announced on {focus_events[0]}, expected {expected_announcement}")


def main(program):
    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
    # A German user: the decimal separator is a comma.
    env = dict(os.environ, LC_ALL="de_DE.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([program], env=env)
    try:
        run(process)
    except Stop:
        pass
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print(f"accessibility: {len(failures)} failures" if failures else "accessibility: passed")
    return 1 if failures else 0


def run(process):
    app = wait_until(lambda: find_program(process.pid))
    if app is None:
        stop("the program did not appear on the accessibility bus")
    frames = wait_until(lambda: windows(app, {Role.FRAME}))
    if not frames:
        shown = [w.get_role_name() for w in children(app) if w is not None]
        stop(f"the main window is no frame on the bus; the program shows {shown}")
    form = frames[0]
    if form.get_name() != "Form1":
        fail(f"the main window is named {form.get_name()!r}, expected 'Form1'")
    if not wait_until(lambda: State.ACTIVE in states(form)):
        stop("the main window did not become active")
    controls = find_controls(form)

    expect_window("input state", controls, INPUT_STATE, focused="Edit_a")
    expect_focus_cycle("Tab in the input state", CYCLE_INPUT)
    expect_focus_cycle("Shift+Tab in the input state", CYCLE_INPUT_BACK, shift=True)

    for label, coefficients, shown in OUTCOMES:
        for key, text in zip(INPUTS, coefficients):
            controls[key].set_text_contents(text)
        press(controls["Rechnen"])
        # Pressed by its action, Rechnen never took the focus from Edit_a.
        result = dict(zip(INPUTS, coefficients), neu=None, **shown)
        expect_window(label, controls, result, focused="Edit_a")
        if label == "two roots":
            expect_focus_cycle("Tab after two roots", CYCLE_TWO_ROOTS)
        press(controls["neu"])
        expect_window(f"input state after {label}", controls, INPUT_STATE, focused="Edit_a")

    check_error_box(app, form, controls)

    press(controls["Ende"])
    if not wait_until(lambda: process.poll() is not None):
        stop("Ende did not end the program")
    if process.returncode != 0:
        fail(f"exit code {process.returncode} after Ende, expected 0")


def check_error_box(app, form, controls):
    controls["Edit_a"].set_text_contents(ERROR_INPUT)
    focus_events.clear()
    press(controls["Rechnen"])
    boxes = wait_until(lambda: windows(app, {Role.ALERT, Role.DIALOG}))
    if not boxes:
        stop("no error box (alert or dialog) appeared")
    box = boxes[0]
    # Named by its caption and its message, so that a screen reader says the
    # message with the box however short it is.
    if box.get_name() != f"{APP_TITLE}: {ERROR_MESSAGE}":
        fail(f"the error box is named {box.get_name()!r}, expected {APP_TITLE!r} and the message")
    parts = list(walk(box))
    texts = [part.get_name() for part in parts if part.get_role() == Role.LABEL]
    if ERROR_MESSAGE not in texts:
        fail(f"the error box reads {texts}, expected {ERROR_MESSAGE!r}")
    buttons = [part for part in parts if part.get_role() == Role.PUSH_BUTTON]
    if [button.get_name() for button in buttons] != ["OK"]:
        stop(f"the error box has the buttons {[b.get_name() for b in buttons]}, expected OK")
    if not wait_until(lambda: announced(Role.PUSH_BUTTON, "OK") in focus_events):
        fail(f"the focus on OK was not announced, only {focus_events}")
    if State.ACTIVE in states(form):
        fail("the main window is active while the error box is open")
    # Rechnen is gone, neu shown, no result: the handler stopped at Edit_a.
    interrupted = {"Edit_a": ERROR_INPUT, "Edit_b": "0", "Edit_c": "0", "neu": None}
    expect_window("behind the error box", controls, interrupted)

    focus_events.clear()
    press(buttons[0])
    if not wait_until(lambda: not windows(app, {Role.ALERT, Role.DIALOG})):
        stop("the error box did not close on OK")
    if not wait_until(lambda: State.ACTIVE in states(form)):
        fail("the main window is not active again after the error box")
    if not wait_until(lambda: announced(Role.TEXT, "a =") in focus_events):
        fail(f"back in the main window the focus went to {focus_events}, expected Edit_a")
    press(controls["neu"])
    expect_window("input state after the error", controls, INPUT_STATE, focused="Edit_a")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
