#!/usr/bin/python3
"""Tarvelo as a screen reader meets it: over the accessibility bus (AT-SPI).

Runs the real program under the test run's X server, on a session bus of its
own (started by screen_reader.sh), and reads every result, count and read-out
as a screen reader reads it: the name of the control. A value label whose
name is a fixed text fails. Then walks each window's controls with Tab and
checks that the focus follows the order the controls stand in.

    screen_reader.py PROGRAM_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The interface getters are the ones this version of the bindings has.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Every wait is bounded, and so is the whole run.
DEADLINE = time.monotonic() + 240


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=20):
    end = min(time.monotonic() + timeout, DEADLINE)
    while True:
        try:
            value = probe()
        except gi.repository.GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        yield from walk(child, depth + 1)


def name(node):
    return node.get_name() or ""


def description(node):
    return node.get_description() or ""


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def find_all(root, role=None, name_is=None, described=None):
    found = []
    for node in walk(root):
        try:
            if role is not None and node.get_role() != role:
                continue
            if name_is is not None and name(node) != name_is:
                continue
            if described is not None and description(node) != described:
                continue
        except gi.repository.GLib.Error:
            continue
        found.append(node)
    return found


def find(root, what, **criteria):
    return wait_for(what, lambda: next(iter(find_all(root, **criteria)), None))


class Program:
    def __init__(self, folder):
        self.folder = folder
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   HOME=folder)
        # A start that finds the X server too busy to connect ends at once with
        # status 2; it is tried again, twice at most.
        for _ in range(3):
            self.process = subprocess.Popen([os.path.join(folder, "tarvelo")], cwd=folder, env=env)
            self.app = wait_for("the program on the accessibility bus",
                                lambda: self._application() or self.process.poll() is not None, 30)
            if self.app is not True:
                return
            time.sleep(1)
        raise Failure("the program did not start (exit status %s)" % self.process.returncode)

    def _application(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, title_pattern):
        def probe():
            for i in range(self.app.get_child_count()):
                window = self.app.get_child_at_index(i)
                if window is not None and re.match(title_pattern, name(window)) and showing(window):
                    return window
            return None
        return wait_for("window " + title_pattern, probe)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(10)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=20)


def focus_window(title_pattern):
    ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title_pattern],
                         check=True, timeout=20, capture_output=True, text=True).stdout.split()
    xdotool("windowfocus", "--sync", ids[-1])
    time.sleep(0.3)


def key(*keys):
    xdotool("key", "--clearmodifiers", *keys)


def press(node):
    node.get_action_iface().do_action(0)


def set_text(node, text):
    editable = node.get_editable_text_iface()
    if editable is None:
        raise Failure(name(node) + " takes no text")
    editable.set_text_contents(text)


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count())


def spoken(root, purpose):
    """The name a screen reader speaks for the value label of this purpose (a
    caption may share the description through its tooltip)."""
    labels = wait_for("label " + purpose,
                      lambda: find_all(root, role=Atspi.Role.LABEL, described=purpose))
    values = [name(n) for n in labels if name(n).startswith(purpose.split()[0]) or
              re.match(r"\d", name(n))]
    return values[0] if values else name(labels[0])


def expect_spoken(root, purpose, pattern):
    def probe():
        said = spoken(root, purpose)
        return said if re.fullmatch(pattern, said) else None
    try:
        return wait_for("label " + purpose, probe, 10)
    except Failure:
        raise Failure("%s: a screen reader reads %r, expected %s" %
                      (purpose, spoken(root, purpose), pattern)) from None


def spoken_control(node):
    """What a screen reader names a control by: its name; a combo box, whose
    name is its text, and a box without a name by its label (labelled-by)."""
    try:
        parent = node.get_parent()
        if node.get_role() == Atspi.Role.TEXT and parent is not None and \
                parent.get_role() == Atspi.Role.COMBO_BOX:
            node = parent
        if node.get_role() != Atspi.Role.COMBO_BOX and (node.get_role() != Atspi.Role.TEXT or name(node)):
            return name(node)
        for relation in node.get_relation_set() or []:
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY and relation.get_n_targets():
                return name(relation.get_target(0)).strip().rstrip(":").strip()
    except gi.repository.GLib.Error:
        pass
    return name(node)


def focused(window):
    for node in walk(window):
        try:
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                return node
        except gi.repository.GLib.Error:
            pass
    return None


def tab_walk(window, title_pattern, expected):
    """Tab from the first control once round; the names in the order reached."""
    focus_window(title_pattern)
    first = wait_for("first control " + expected[0],
                     lambda: next((n for n in walk(window) if spoken_control(n) == expected[0] and
                                   n.get_role() != Atspi.Role.LABEL), None))
    if first.get_role() == Atspi.Role.COMBO_BOX:  # its text box takes the focus
        first = find(first, "text of " + expected[0], role=Atspi.Role.TEXT)
    first.get_component_iface().grab_focus()
    wait_for("focus on " + expected[0],
             lambda: focused(window) and spoken_control(focused(window)) == expected[0])
    reached = [expected[0]]
    for _ in range(len(expected)):
        before = focused(window)
        key("Tab")
        node = wait_for("the focus to move on from " + reached[-1],
                        lambda: (lambda f: f if f is not None and f != before else None)(focused(window)), 5)
        reached.append(spoken_control(node))
    if reached != expected + [expected[0]]:
        raise Failure("Tab order in %s:\n  reached  %s\n  expected %s" %
                      (title_pattern, reached, expected + [expected[0]]))
    print("Tab walk of %s: %s" % (title_pattern, " > ".join(reached)))


def mouse_over(node, fx, fy):
    extents = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    xdotool("mousemove", str(int(extents.x + extents.width * fx)), str(int(extents.y + extents.height * fy)))


def run(folder):
    program = Program(folder)
    try:
        main = program.window(r"Tarvelo 3")

        # A prefix search: the count and the output.
        prefix = find(main, "prefix box", role=Atspi.Role.TEXT, name_is="PREFIX")
        set_text(prefix, "PA")
        press(find(main, "Find", role=Atspi.Role.PUSH_BUTTON, name_is="Find"))
        expect_spoken(main, "Found", r"\d+ Found")
        output = find(main, "output window", name_is="Output window")
        wait_for("PA in the output", lambda: "NETHERLANDS" in text_of(output))

        # A call lookup: the information line with the long path.
        press(find(main, "Call", role=Atspi.Role.RADIO_BUTTON, name_is="Call"))
        set_text(prefix, "DL1ABC")
        press(find(main, "Find", role=Atspi.Role.PUSH_BUTTON, name_is="Find"))
        expect_spoken(main, "Found", r"1 Found")
        wait_for("the information line", lambda: re.search(r"LP \d+° \d+ km", text_of(output)))

        # The map window: results, target country, long path, pointer read-out.
        press(find(main, "Locator...", role=Atspi.Role.PUSH_BUTTON, name_is="Locator..."))
        map_window = program.window(r"Tarvelo: World Locator Map")
        target = find(find(map_window, "target box", role=Atspi.Role.COMBO_BOX, name_is="Target"),
                      "target text", role=Atspi.Role.TEXT)
        set_text(target, "FN20XR")
        press(find(map_window, "Calculate", role=Atspi.Role.PUSH_BUTTON, name_is="Calculate"))
        expect_spoken(map_window, "Azimuth", r"Azimuth: 291 degrees")
        expect_spoken(map_window, "Long path", r"Long path: 111° \d+ km")
        expect_spoken(map_window, "Target latitude", r"Target latitude: 40\.72917° N")
        distances = [name(n) for n in find_all(map_window, role=Atspi.Role.LABEL, described="Distance")]
        if sorted(distances) != ["Distance: 3642 Miles", "Distance: 5861 km"]:
            raise Failure("distances read as %r" % distances)
        set_text(target, "KH6/K1ABC")
        press(find(map_window, "Calculate", role=Atspi.Role.PUSH_BUTTON, name_is="Calculate"))
        expect_spoken(map_window, "Target country", r"Target country: Hawaii")

        surface = find(map_window, "the map", name_is="Map picture")
        mouse_over(surface, 0.5, 0.5)
        expect_spoken(map_window, "Pointer locator", r"Pointer locator: [A-R]{2}\d\d[A-Xa-x]{2}")
        before = spoken(map_window, "Pointer longitude")
        mouse_over(surface, 0.25, 0.3)
        wait_for("the pointer read-out to follow", lambda: spoken(map_window, "Pointer longitude") != before)
        expect_spoken(map_window, "Pointer longitude", r"Pointer longitude: -?\d+(\.\d+)?[WE]")

        # The beam map's read-out.
        press(find(map_window, "Beam map", role=Atspi.Role.PUSH_BUTTON, name_is="Beam map"))
        beam = program.window(r"Beam map")
        canvas = find(beam, "beam map picture", name_is="Beam map picture")
        mouse_over(canvas, 0.3, 0.4)
        expect_spoken(beam, "Beam map pointer", r"Beam map pointer: .*\d+° .*km.*")

        # Every control of each window, in the order it stands.
        tab_walk(beam, "^Beam map", ["Copy", "Save as PNG...", "Close", "Rotator..."])
        tab_walk(map_window, "^Tarvelo: World Locator Map",
                 # Tab reaches the chosen map option; the arrow keys move between the two.
                 ["Home", "Target", "Calculate", "Set Default", "World", "Copy", "Help",
                  "Close", "clear", "copy map", "Beam map", "Rotator...", "Map picture"])
        tab_walk(main, "^Tarvelo 3",
                 # The field options are one choice: Tab reaches the chosen one.
                 ["PREFIX", "PREFIX", "COUNTRY", "Exact", "Find", "Output window", "Font",
                  "Clear Next Output", "Copy", "Print", "Manual", "Note-It", "Add To Database...",
                  "Locator Converter", "Locator...", "About"])
    finally:
        program.stop()


def main():
    program_folder = sys.argv[1]
    work = tempfile.mkdtemp(prefix="tarvelo-screen-reader-")
    try:
        folder = os.path.join(work, "program")
        shutil.copytree(program_folder, folder)
        # A default home, so that a call lookup tells the long path.
        with open(os.path.join(folder, "locator.ini"), "wb") as ini:
            ini.write(b"JO20AW\r\n\r\n 0 \r\n\r\n")
        run(folder)
    except Failure as failure:
        print("FAIL:", failure)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("screen reader: every value read, every window walked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
