#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the real program on a desktop, as a screen reader user meets it.

Starts an X server of its own (Xvfb, on a display number it picks free), a
window manager (openbox) and the program with its accessibility bridge on,
and reads and drives the window through the accessibility bus (AT-SPI)
only: keys go through the bus's own key synthesis. Run inside a session bus
of its own (desktop_check.sh starts one). Every process it starts is ended
when it ends, however it ends.

    desktop_check.py ORLECTO DESKTOP_CLIPS [--screenshots FOLDER]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

KEY_TAB = "Tab"
KEY_RETURN = "Return"
KEY_ESCAPE = "Escape"
KEY_F1 = "F1"

# Controls a user operates; each must have a name a screen reader can say.
OPERATED_ROLES = {
    "push button", "radio button", "check box", "toggle button", "text", "slider",
    "spin button", "combo box", "list", "password text", "menu item",
}
# The checkable buttons that stand for one choice among several.
RADIO_NAMES_SEEN = set()

FAILURES = []
DISPLAY = [""]  # the display the keys go to


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)
    return condition


def wait_for(find, timeout=30.0, step=0.1):
    """Answers find()'s first true answer, or None after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        try:
            found = find()
        except gi.repository.GLib.Error:
            found = None
        if found:
            return found
        if time.monotonic() > end:
            return None
        time.sleep(step)


class Processes:
    """The processes started, each in a group of its own, ended in reverse."""

    def __init__(self):
        self.started = []

    def start(self, arguments, **options):
        process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        self.started.append(process)
        return process

    def end(self, process, wait=10.0):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(wait)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()

    def end_all(self):
        for process in reversed(self.started):
            self.end(process)
        self.started = []


def start_display(processes, size):
    """Xvfb on the first free display number, told back through a pipe."""
    read_end, write_end = os.pipe()
    server = processes.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                              size + "x24", "-nolisten", "tcp", "-noreset"],
                             pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as answer:
        while not number.endswith(b"\n"):
            chunk = answer.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip() or server.poll() is not None:
        raise RuntimeError("Xvfb did not start")
    DISPLAY[0] = ":" + number.decode().strip()
    return DISPLAY[0]


def walk(node, depth=0):
    """Every accessible below node, node first."""
    if node is None:
        return
    yield node
    try:
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return
    for index in range(count):
        try:
            child = node.get_child_at_index(index)
        except gi.repository.GLib.Error:
            continue
        yield from walk(child, depth + 1)


def role(node):
    try:
        return node.get_role_name()
    except gi.repository.GLib.Error:
        return ""


def name(node):
    try:
        return node.get_name() or ""
    except gi.repository.GLib.Error:
        return ""


def has_state(node, state):
    try:
        return node.get_state_set().contains(state)
    except gi.repository.GLib.Error:
        return False


def showing(node):
    return has_state(node, Atspi.StateType.SHOWING)


def extents(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return box.x, box.y, box.width, box.height


def text_of(node):
    try:
        return Atspi.Text.get_text(node, 0, -1)
    except (gi.repository.GLib.Error, TypeError):
        return name(node)


def press(key):
    """A key pressed on the display, into the window that has the focus. The
    bus's own key synthesis reaches no X server here, so xdotool's XTEST
    stands in for the user's keyboard."""
    subprocess.run(["xdotool", "key", key], check=True, stdin=subprocess.DEVNULL,
                   env=dict(os.environ, DISPLAY=DISPLAY[0]))
    time.sleep(0.2)


def act(node):
    Atspi.Action.do_action(node, 0)


class Program:
    """The program on the display, found on the bus by its process id."""

    def __init__(self, processes, binary, display, settings, clip, log):
        environment = dict(os.environ)
        environment.update({
            "DISPLAY": display,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "ORLECTO_SETTINGS": settings,
            # The names the check looks for are the English ones.
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "ORLECTO_SYSTEM_LANG": "en_US.UTF-8",
        })
        for other in ("WAYLAND_DISPLAY", "LANGUAGE"):
            environment.pop(other, None)
        self.process = processes.start([binary, clip], env=environment, stdout=log,
                                       stderr=subprocess.STDOUT)
        self.app = wait_for(self._find_app, 60)
        if self.app is None:
            raise RuntimeError("the program did not appear on the accessibility bus")

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        return [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]

    def window(self, title="Orlecto"):
        return wait_for(lambda: next((w for w in self.windows() if name(w) == title), None), 30)

    def find(self, wanted_role, wanted_name, root=None, timeout=15.0):
        root = root or self.window()

        def look():
            for node in walk(root):
                if role(node) == wanted_role and name(node) == wanted_name and showing(node):
                    return node
            return None

        return wait_for(look, timeout)

    def focused(self):
        for node in walk(self.window()):
            if has_state(node, Atspi.StateType.FOCUSED):
                return node
        return None


def screenshot(display, folder, label):
    if folder and shutil.which("xwd") and shutil.which("convert"):
        target = os.path.join(folder, label + ".png")
        subprocess.run(f"xwd -root -display {display} | convert xwd:- {target}", shell=True,
                       check=False, stderr=subprocess.DEVNULL)


def choose_file(program, button, path):
    """Opens the chooser by its button and takes path as the chosen file."""
    act(program.find("push button", button))
    chooser = wait_for(lambda: next(
        (w for w in program.windows() if name(w) not in ("Orlecto", "") and showing(w)), None), 30)
    if not check(chooser is not None, f"'{button}' opens a file chooser"):
        return False
    field = wait_for(lambda: next((n for n in walk(chooser) if role(n) == "text" and
                                   has_state(n, Atspi.StateType.EDITABLE) and
                                   "name" in name(n).lower()), None), 15)
    if not check(field is not None, "the chooser has a file name field"):
        return False
    Atspi.EditableText.set_text_contents(field, path)
    Atspi.Component.grab_focus(field)
    press(KEY_RETURN)
    gone = wait_for(lambda: all(name(w) != name(chooser) or not showing(w)
                                for w in program.windows()), 15)
    return check(gone, f"the chooser takes {os.path.basename(path)}")


def page_controls(program):
    return [n for n in walk(program.window()) if showing(n) and role(n) in OPERATED_ROLES]


def mnemonic_of(node):
    try:
        binding = Atspi.Action.get_key_binding(node, 0) if Atspi.Action.get_n_actions(node) else ""
    except gi.repository.GLib.Error:
        binding = ""
    found = re.search(r"(?:<Alt>|Alt\+)(\w)", binding or "")
    return found.group(1).lower() if found else None


def check_page(program, page):
    """Names, roles and mnemonics of the controls the page shows."""
    controls = page_controls(program)
    unnamed = [role(n) for n in controls if not name(n).strip()]
    check(not unnamed, f"{page}: every control is named (unnamed: {unnamed})")
    checkable = [name(n) for n in controls if role(n) == "check box"]
    radios = [name(n) for n in controls if role(n) == "radio button"]
    RADIO_NAMES_SEEN.update(radios)
    print(f"     {page}: radio buttons {radios}; check boxes {checkable}")
    print(f"     {page}: buttons {[name(n) for n in controls if role(n) == 'push button']}")
    keys = {}
    for node in controls:
        key = mnemonic_of(node)
        if key:
            keys.setdefault(key, []).append(name(node))
    alike = {key: names for key, names in keys.items() if len(names) > 1}
    check(not alike, f"{page}: mnemonics unique ({len(keys)} keys; alike: {alike})")
    return radios, checkable


def inside_screen(window, width, height):
    x, y, w, h = extents(window)
    return x >= 0 and y >= 0 and x + w <= width and y + h <= height, (x, y, w, h)


def zoom_to_100(program, width, height):
    hundred = program.find("radio button", "100%")
    if not check(hundred is not None, "the 100% button is there"):
        return
    if has_state(hundred, Atspi.StateType.ENABLED):
        act(hundred)
        wait_for(lambda: has_state(hundred, Atspi.StateType.CHECKED), 10)
        time.sleep(1.0)  # the window moves after it has grown
    else:
        check(bool(hundred.get_description()), "a 100% button that is off says why")
    fits, box = inside_screen(program.window(), width, height)
    check(fits, f"after 100% on {width}x{height} the window {box} lies inside the screen")


def check_keyboard(program, display, shots):
    first = wait_for(program.focused, 15)
    check(first is not None and name(first) == "Source AVI ...",
          f"the first focus is on 'Source AVI ...' (is on '{name(first) if first else None}')")
    window_x = extents(program.window())[0]
    preview = program.find("filler", "Preview")
    preview_left = extents(preview)[0] if preview else window_x + 10000
    stops = []
    for _ in range(40):
        press(KEY_TAB)
        node = wait_for(program.focused, 5)
        stop = (name(node), extents(node)[0] >= preview_left) if node else ("", False)
        if stops and stop == stops[0]:
            break
        stops.append(stop)
    names = [stop[0] for stop in stops]
    print(f"     Tab order: {names}")
    sides = [on_preview for _, on_preview in stops]
    # One pass through the left pane, then one through the preview's controls
    # (the cycle may begin anywhere in it).
    changes = sum(1 for a, b in zip(sides, sides[1:] + sides[:1]) if a != b)
    check(changes == 2 and "Source AVI ..." in names,
          "Tab goes down the left pane, then through the preview's controls")
    screenshot(display, shots, "source-page")
    press(KEY_F1)
    help_window = wait_for(lambda: next(
        (w for w in program.windows() if name(w) not in ("Orlecto", "") and showing(w)), None), 15)
    if check(help_window is not None, "F1 opens the help"):
        screenshot(display, shots, "help")
        press(KEY_ESCAPE)
        check(wait_for(lambda: not any(name(w) == name(help_window) and showing(w)
                                       for w in program.windows()), 10),
              "Escape closes the help")


def run_end_line(program):
    return wait_for(lambda: next((name(n) for n in walk(program.window()) if role(n) == "label"
                                  and re.match(r"(Finished|Stopped at|Failed)", name(n))), None),
                    60)


def dismiss_error_box(program, display, shots):
    box = wait_for(lambda: next((w for w in program.windows() if name(w) == "Error!"), None), 20)
    if box is not None:
        text = " / ".join(name(n) for n in walk(box) if role(n) == "label" and name(n))
        print(f"     error box: {text}")
        time.sleep(1.0)
        screenshot(display, shots, "error-box")
        act(program.find("push button", "OK", root=box))
    return box


def shown_names(program):
    return sorted(name(n) for n in page_controls(program))


def turn_page(program, button):
    """Prev or Next, and the wait until another page shows."""
    before = shown_names(program)
    act(program.find("push button", button))
    return check(wait_for(lambda: shown_names(program) != before, 15) is not None,
                 f"'{button.strip()}' turns the page")


def go_to_summary(program, script, look=True):
    turn_page(program, "Next >>")
    if not choose_file(program, "Target ...", script):
        return False
    for page in ("target page", "appearance page", "summary page"):
        if page != "target page":
            turn_page(program, "Next >>")
        if look:
            check_page(program, page)
    return True


def session_one(binary, clips, work, shots, processes):
    """1280 x 900: keyboard, names, roles, zoom, runs and a second clip."""
    display = start_display(processes, "1280x900")
    processes.start(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=display),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    out = os.path.join(work, "out")
    os.mkdir(out)
    with open(os.path.join(work, "program-1.log"), "w") as log:
        program = Program(processes, binary, display, os.path.join(work, "one.conf"),
                          os.path.join(clips, "long.avi"), log)
        check_keyboard(program, display, shots)
        check_page(program, "source page")
        zoom_to_100(program, 1280, 900)
        screenshot(display, shots, "100-percent-1280x900")
        # A frame far into the clip, so the second clip has something to reset.
        slider = program.find("slider", "Preview slider")
        Atspi.Value.set_current_value(slider, 5000)
        frames = program.find("text", "Frames")
        check(wait_for(lambda: text_of(frames).strip() == "5000", 10),
              f"the frames box follows the slider (shows '{text_of(frames)}')")
        if not go_to_summary(program, os.path.join(out, "Trip.sst")):
            return
        start = program.find("push button", "S T A R T")
        act(start)
        stop = program.find("push button", "S T O P", timeout=20)
        check(stop is not None, "START begins a run")
        time.sleep(1.0)
        press(KEY_ESCAPE)
        frames = program.find("text", "Frames")
        before = int(text_of(frames) or 0)
        going = wait_for(lambda: int(text_of(frames) or 0) > before, 10)
        check(program.process.poll() is None and going and
              program.find("push button", "S T O P", timeout=2) is not None,
              "Escape during a run leaves the window and the run going "
              f"(frame {before}, then {text_of(frames)})")
        screenshot(display, shots, "running")
        act(program.find("push button", "S T O P"))
        line = run_end_line(program)
        check(line is not None and line.startswith("Stopped at ") and
              line.split("\n")[0].endswith(" subpictures written"),
              f"a stopped run's end line: {line!r}")
        # The second clip, opened from the source page.
        for _ in range(3):
            turn_page(program, " << Prev")
        if not choose_file(program, "Source AVI ...", os.path.join(clips, "short.avi")):
            return
        frames = program.find("text", "Frames")
        timecode = program.find("text", "Clips timecode")
        check(wait_for(lambda: text_of(frames).strip() == "0", 10),
              f"a second clip resets the frames box (shows '{text_of(frames)}')")
        check(re.fullmatch(r"0?0:00:00[:.]00", text_of(timecode).strip()) is not None,
              f"and the timecode box (shows '{text_of(timecode)}')")
        for _ in range(3):
            turn_page(program, "Next >>")
        act(program.find("push button", "S T A R T"))
        line = run_end_line(program)
        check(line is not None and re.match(r"Finished: \d+ subpictures in \d\d:\d\d:\d\d", line),
              f"a finished run's end line: {line!r}")
        screenshot(display, shots, "finished")
        # The target folder taken away: the script cannot be created.
        os.rename(out, out + ".gone")
        act(program.find("push button", "S T A R T"))
        box = dismiss_error_box(program, display, shots)
        check(box is not None, "a run that cannot write its script shows a box")
        line = run_end_line(program)
        check(line is not None and line.startswith("Failed: "), f"a failed run's end line: {line!r}")
        screenshot(display, shots, "failed")
        expected = {"100%", "50%", "one second", "one minute", "one day", "Time before Date",
                    "Date before Time", "One line", "Two lines"}
        check(expected <= RADIO_NAMES_SEEN,
              f"every radio button is one to a screen reader (missing: {expected - RADIO_NAMES_SEEN})")
        act(program.find("push button", "Exit"))
        check(program.process.wait(30) == 0, "Exit ends the program with 0")
    processes.end_all()


def whole_script(path):
    with open(path, "rb") as script:
        data = script.read()
    if not data.endswith(b"\r\n"):
        return False
    folder = os.path.dirname(path)
    for line in data.decode("latin-1").split("\r\n"):
        if line.endswith(".bmp") and "\t" in line:
            if not os.path.exists(os.path.join(folder, line.rsplit("\t", 1)[1])):
                return False
    return True


def session_two(binary, clips, work, shots, processes):
    """1024 x 768: the zoom, then SIGTERM during a run."""
    display = start_display(processes, "1024x768")
    processes.start(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=display),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    out = os.path.join(work, "out-two")
    os.mkdir(out)
    settings = os.path.join(work, "two.conf")
    with open(os.path.join(work, "program-2.log"), "w") as log:
        program = Program(processes, binary, display, settings,
                          os.path.join(clips, "long.avi"), log)
        program.find("push button", "Source AVI ...")
        zoom_to_100(program, 1024, 768)
        screenshot(display, shots, "100-percent-1024x768")
        if not go_to_summary(program, os.path.join(out, "Trip.sst"), look=False):
            return
        act(program.find("push button", "S T A R T"))
        check(program.find("push button", "S T O P", timeout=20) is not None, "a run begins")
        time.sleep(1.5)
        program.process.send_signal(signal.SIGTERM)
        try:
            code = program.process.wait(60)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"SIGTERM during a run ends the program with 0 (ended with {code})")
        check(whole_script(os.path.join(out, "Trip.sst")),
              "the script is whole and lists only bitmaps that exist")
        check(os.path.exists(settings) and os.path.getsize(settings) > 0,
              "the settings were saved")
    processes.end_all()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("orlecto")
    parser.add_argument("desktop_clips")
    parser.add_argument("--screenshots")
    parser.add_argument("--timeout", type=int, default=600)
    arguments = parser.parse_args()
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("desktop_check: needs a session bus (run it through desktop_check.sh)")
        return 2
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(TimeoutError()))
    signal.alarm(arguments.timeout)
    processes = Processes()
    work = tempfile.mkdtemp(prefix="orlecto-desktop-")
    try:
        clips = os.path.join(work, "clips")
        os.mkdir(clips)
        subprocess.run([arguments.desktop_clips, clips], check=True, stdin=subprocess.DEVNULL)
        if arguments.screenshots:
            os.makedirs(arguments.screenshots, exist_ok=True)
        session_one(arguments.orlecto, clips, work, arguments.screenshots, processes)
        processes.end_all()
        session_two(arguments.orlecto, clips, work, arguments.screenshots, processes)
    except TimeoutError:
        FAILURES.append(f"the check did not end within {arguments.timeout} s")
        print("FAIL timed out", flush=True)
    except Exception as error:  # noqa: BLE001 - any failure is the check's failure
        FAILURES.append(repr(error))
        print(f"FAIL {error!r}", flush=True)
        raise
    finally:
        signal.alarm(0)
        processes.end_all()
        if not FAILURES:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"desktop_check: kept {work} for a look", flush=True)
    print(f"desktop_check: {len(FAILURES)} failed", flush=True)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
