#!/usr/bin/python3
"""Tarvelo as a screen reader meets it: over the accessibility bus (AT-SPI).

Runs the real program under the test run's X server, on a session bus of its
own (started by screen_reader.sh), and reads every result, count and read-out
as a screen reader reads it: the name of the control. A value label whose
name is a fixed text fails. Then walks each window's and each dialog's
controls with Tab: the focus follows the order the controls stand in, every
control it reaches speaks a name of its own and reads its value, and each
dialog closes from the keyboard.

    screen_reader.py PROGRAM_FOLDER
"""
import ctypes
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


def hold_display():
    """An X server that resets when its last client leaves (as xvfb-run starts
    it) turns connections away while it resets, which happens whenever the
    other tests' programs have all ended: a program starting then finds no
    display. A connection held for the whole run keeps the server up; it is
    tried until the server takes it."""
    xcb = ctypes.CDLL("libxcb.so.1")
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    for _ in range(50):
        connection = xcb.xcb_connect(None, None)
        if not xcb.xcb_connection_has_error(connection):
            return connection
        xcb.xcb_disconnect(connection)
        time.sleep(0.1)
    raise Failure("the X display %s cannot be reached" % os.environ.get("DISPLAY"))


class Program:
    def __init__(self, folder):
        self.folder = folder
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   HOME=folder)
        self.process = subprocess.Popen([os.path.join(folder, "tarvelo")], cwd=folder, env=env)
        self.app = wait_for("the program on the accessibility bus",
                            lambda: self._application() or self.process.poll() is not None, 30)
        if self.app is True:
            raise Failure("the program did not start (exit status %s)" % self.process.returncode)

    def _application(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _shown(self, title_pattern):
        for i in range(self.app.get_child_count()):
            window = self.app.get_child_at_index(i)
            if window is not None and re.match(title_pattern, name(window)) and showing(window):
                return window
        return None

    def window(self, title_pattern):
        return wait_for("window " + title_pattern, lambda: self._shown(title_pattern))

    def wait_closed(self, title_pattern):
        wait_for("window " + title_pattern + " to close", lambda: self._shown(title_pattern) is None, 10)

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


def combo_text(combo):
    """The text in a combo box's own text box; None for a box without one."""
    box = next((c for c in walk(combo) if c != combo and c.get_role() == Atspi.Role.TEXT), None)
    return text_of(box) if box is not None else None


def spoken_control(node):
    """What a screen reader names a control by: its name; a box without a
    name, and a combo box whose name is only its text, by its label
    (labelled-by)."""
    try:
        parent = node.get_parent()
        if node.get_role() == Atspi.Role.TEXT and parent is not None and \
                parent.get_role() == Atspi.Role.COMBO_BOX:
            node = parent
        if node.get_role() == Atspi.Role.COMBO_BOX:
            if name(node) and name(node) != combo_text(node):
                return name(node)
        elif node.get_role() != Atspi.Role.TEXT or name(node):
            return name(node)
        for relation in node.get_relation_set() or []:
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY and relation.get_n_targets():
                return name(relation.get_target(0)).strip().rstrip(":").strip()
    except gi.repository.GLib.Error:
        pass
    return name(node)


def has_focus(node):
    try:
        return node is not None and node.get_state_set().contains(Atspi.StateType.FOCUSED)
    except gi.repository.GLib.Error:
        return False


def focused(window):
    """The control with the focus. A button box says it has the focus when one
    of its buttons has it: the button is the control."""
    node = next((n for n in walk(window) if has_focus(n)), None)
    while node is not None and node.get_role() in (Atspi.Role.PANEL, Atspi.Role.FILLER):
        inner = next((c for c in walk(node) if c != node and has_focus(c)), None)
        if inner is None:
            break
        node = inner
    return node


def value_of(node):
    """What a screen reader reads as a control's value: a number, a check
    box's state, the text of a box or the chosen line of a list."""
    value = node.get_value_iface()
    if value is not None:
        return "%g" % value.get_current_value()
    role = node.get_role()
    if role in (Atspi.Role.CHECK_BOX, Atspi.Role.RADIO_BUTTON):
        return "checked" if node.get_state_set().contains(Atspi.StateType.CHECKED) else "not checked"
    if role == Atspi.Role.TEXT:
        return text_of(node)
    if role == Atspi.Role.COMBO_BOX:
        return combo_text(node)
    selection = node.get_selection_iface()
    if selection is not None and selection.get_n_selected_children():
        return name(selection.get_selected_child(0))
    return None


def same(expected, said):
    """An expected name is a text, or a pattern where the name holds a value."""
    return expected.fullmatch(said) is not None if isinstance(expected, re.Pattern) else said == expected


def shown_name(expected):
    return expected.pattern if isinstance(expected, re.Pattern) else expected


def tab_walk(window, title_pattern, expected, values=None):
    """Tab from the first control once round: the focus reaches the controls in
    the order expected, each speaks a name of its own, and the values of the
    controls named in values read as given."""
    first_name = shown_name(expected[0])
    focus_window(title_pattern)
    first = wait_for("first control " + first_name,
                     lambda: next((n for n in walk(window) if same(expected[0], spoken_control(n)) and
                                   n.get_state_set().contains(Atspi.StateType.FOCUSABLE)), None))
    if first.get_role() == Atspi.Role.COMBO_BOX:  # its text box takes the focus
        first = find(first, "text of " + first_name, role=Atspi.Role.TEXT)
    first.get_component_iface().grab_focus()
    node = wait_for("focus on " + first_name,
                    lambda: (lambda f: f if f is not None and same(expected[0], spoken_control(f)) else None)
                    (focused(window)))
    visited = [node]
    # A window of one control keeps the focus where it is.
    for _ in range(len(expected) if len(expected) > 1 else 0):
        before = focused(window)
        key("Tab")
        node = wait_for("the focus to move on from " + spoken_control(visited[-1]),
                        lambda: (lambda f: f if f is not None and f != before else None)(focused(window)), 5)
        visited.append(node)
    reached = [spoken_control(n) for n in visited]
    wanted = expected + [expected[0]] if len(expected) > 1 else expected
    if len(reached) != len(wanted) or not all(same(e, r) for e, r in zip(wanted, reached)):
        raise Failure("Tab order in %s:\n  reached  %s\n  expected %s" %
                      (title_pattern, ["%s (%s)" % (said, n.get_role_name()) for n, said in zip(visited, reached)],
                       [shown_name(e) for e in wanted]))
    for node, said in zip(visited, reached):
        if not said.strip() or said.strip().lower() == node.get_role_name().lower():
            raise Failure("in %s a %s speaks no name of its own (%r)" % (title_pattern, node.get_role_name(), said))
    read = [value_of(node) for node in visited]
    for control, value in (values or {}).items():
        found = [v for said, v in zip(reached, read) if said == control]
        if not found or not all(same(value, v or "") for v in found):
            raise Failure("in %s %s reads the value %r, expected %s" %
                          (title_pattern, control, found, shown_name(value)))
    print("Tab walk of %s: %s" % (title_pattern, " > ".join(
        said + (" = %r" % (v if len(v) < 60 else v[:60] + "...") if v is not None else "")
        for said, v in zip(reached, read))))


def close_by_key(program, title_pattern, *keys):
    """The window closes with these keys, pressed in it."""
    focus_window(title_pattern)
    key(*keys)
    program.wait_closed(title_pattern)


def walk_dialog(program, opener, button, title_pattern, expected, values=None, keys=("Escape",), fill=None):
    """Opens a dialog with its button, fills it in (fill(dialog)), walks it with
    Tab and closes it with the keys."""
    press(find(opener, button, role=Atspi.Role.PUSH_BUTTON, name_is=button))
    dialog = program.window(title_pattern)
    if fill:
        fill(dialog)
    tab_walk(dialog, title_pattern, expected, values)
    close_by_key(program, title_pattern, *keys)


def mouse_over(node, fx, fy):
    extents = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    xdotool("mousemove", str(int(extents.x + extents.width * fx)), str(int(extents.y + extents.height * fy)))


def run(folder):
    hold_display()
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
        close_by_key(program, "^Beam map", "alt+l")

        # The map selector, for a map of the user's own.
        press(find(map_window, "User", role=Atspi.Role.RADIO_BUTTON, name_is="User"))
        open_maps = find(map_window, "Open...", role=Atspi.Role.PUSH_BUTTON, name_is="Open...")
        wait_for("Open... to be offered", lambda: open_maps.get_state_set().contains(Atspi.StateType.ENABLED))
        walk_dialog(program, map_window, "Open...", "^Map Selector", ["OK", "Cancel", "Select Map"])
        press(find(map_window, "World", role=Atspi.Role.RADIO_BUTTON, name_is="World"))

        # The rotator settings: Escape leaves them as they were; Alt+U and Enter
        # switch the rotator on, and the map window offers to turn the antenna.
        correction = "Correction: the rotator's reading when the antenna points north"
        walk_dialog(program, map_window, "Rotator...", "^Rotator settings",
                    ["Use the rotator", "rotctld host", "rotctld port", correction, "OK", "Cancel"],
                    {"Use the rotator": "not checked", "rotctld host": "localhost", "rotctld port": "4533",
                     correction: "0"})

        def turn_buttons():
            return [n for n in find_all(map_window, role=Atspi.Role.PUSH_BUTTON)
                    if name(n).startswith("Turn the antenna to the") and showing(n)]
        if turn_buttons():
            raise Failure("the rotator is on after Escape in its settings")
        press(find(map_window, "Rotator...", role=Atspi.Role.PUSH_BUTTON, name_is="Rotator..."))
        settings = program.window("^Rotator settings")
        use = find(settings, "Use the rotator", role=Atspi.Role.CHECK_BOX, name_is="Use the rotator")
        focus_window("^Rotator settings")
        key("alt+u")
        wait_for("Alt+U to tick Use the rotator", lambda: use.get_state_set().contains(Atspi.StateType.CHECKED), 5)
        close_by_key(program, "^Rotator settings", "Return")
        wait_for("the turn buttons", lambda: len(turn_buttons()) == 2)

        # The beam map's rotator controls, now shown.
        press(find(map_window, "Beam map", role=Atspi.Role.PUSH_BUTTON, name_is="Beam map"))
        tab_walk(program.window(r"Beam map"), "^Beam map",
                 ["Heading to turn the antenna to", "Turn the antenna to 0°", "Stop the antenna", "Rotator...",
                  "Copy", "Save as PNG...", "Close"], {"Heading to turn the antenna to": "0"})
        close_by_key(program, "^Beam map", "alt+l")

        short_path = re.compile(r"Turn the antenna to the short path, \d+°")
        long_path = re.compile(r"Turn the antenna to the long path, \d+°")
        tab_walk(map_window, "^Tarvelo: World Locator Map",
                 # Tab reaches the chosen map option; the arrow keys move between the two.
                 ["Home", "Target", "Calculate", "Set Default", short_path, long_path, "World", "Copy",
                  "Help", "Close", "clear", "copy map", "Beam map", "Rotator...", "Map picture"])
        tab_walk(main, "^Tarvelo 3",
                 # The field options are one choice: Tab reaches the chosen one.
                 ["PREFIX", "PREFIX", "COUNTRY", "Exact", "Find", "Output window", "Font",
                  "Clear Next Output", "Copy", "Print", "Manual", "Note-It", "Add To Database...",
                  "Locator Converter", "Locator...", "About", short_path, long_path])

        # The main window's dialogs, each left with Escape.
        # The DXCC box takes the prefix's first five letters when Tab reaches it.
        walk_dialog(program, main, "Add To Database...", "^Add Prefix To Database",
                    ["Prefix:", "Country:", "DXCC:", "CQ-Zone", "Add ", "Edit", "Update from cty.dat...",
                     "Update from Country Files", "Help", "Exit"], {"Prefix:": "vp2ef", "DXCC:": "VP2EF"},
                    fill=lambda dialog: set_text(find(dialog, "prefix box", role=Atspi.Role.TEXT), "vp2ef"))
        walk_dialog(program, main, "Locator Converter", "^Locator Converter",
                    ["Maidenhead:", "OK", "Copy", "Longitude:", "Longitude east or west", "Latitude:",
                     "Latitude north or south", "OK", "Copy", "Exit"],
                    {"Longitude east or west": "E", "Latitude north or south": "N"})
        walk_dialog(program, main, "Manual", "^Help: Reading Tarvelo Manual",
                    ["Tarvelo HELP"], {"Tarvelo HELP": re.compile(r"(?s).*Tarvelo.*search method.*")})
        walk_dialog(program, main, "About", "^About Tarvelo",
                    [re.compile("URL-> .+"), re.compile("https?://.+"), re.compile("Donate .+"), "OK",
                     "System Info..."])
        walk_dialog(program, main, "Note-It", "^NoteIT: Your Notes", ["Tarvelo Note It"], {"Tarvelo Note It": ""})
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
