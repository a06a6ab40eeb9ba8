# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program as a screen reader and a keyboard-only user meet it:
over the accessibility bus (AT-SPI, read with pyatspi) and with real keys,
under the real X server."""

import os
import time
import unittest
import warnings

from harness import controls
from harness.a11ybus import AccessibilityBus
from harness.atspicalls import PREFIX, AtspiConnection, ScreenReader
from harness.launcher import Program
from harness.processes import wait_for
from harness.xsession import TITLE, XSession

# pyatspi calls parts of the AT-SPI library that are deprecated, not gone.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")


def luminance(rgb):
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb[:3]
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


class AccessibilityTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = cls.enterClassContext(XSession())
        cls.bus = cls.enterClassContext(AccessibilityBus(cls.session))
        # pyatspi finds the bus through these, once, when first imported.
        os.environ.update(cls.bus.environment(), DISPLAY=cls.session.name)
        import pyatspi
        cls.pyatspi = pyatspi

    def setUp(self):
        self.program = self.enterContext(Program(self.session, variables=self.bus.environment()))
        self.window = self.program.window
        self.frame = wait_for(self.accessible_frame, 10, "the window on the accessibility bus")

    def accessible_frame(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.program.pid:
                for child in app:
                    if child.getRole() == self.pyatspi.ROLE_FRAME:
                        return child
        return None

    def find(self, role, name):
        """The control of the role (the name a role is given varies between
        releases of AT-SPI, the role itself does not) and the name."""
        found = self.pyatspi.findDescendant(
            self.frame, lambda a: a.getRole() == role and a.name == name)
        self.assertIsNotNone(found, "no %s named %r" % (role, name))
        return found

    def button(self, name):
        return self.find(self.pyatspi.ROLE_PUSH_BUTTON, name)

    def field(self):
        return self.find(self.pyatspi.ROLE_TEXT, "Valor atual")

    def chart(self):
        return self.find(self.pyatspi.ROLE_CHART, "Gráfico")

    def value(self):
        text = self.field().queryText()
        return text.getText(0, -1)

    def assertValueChanges(self):
        first = self.value()
        wait_for(lambda: self.value() not in ("", first), 2, "the value to change")

    def assertValueStill(self):
        before = self.value()
        time.sleep(0.3)
        self.assertEqual(self.value(), before)

    def waitForValueToStop(self):
        """The toolkit performs a press action as an animated click, which
        releases the button, and so acts, only a moment later; the field's
        text changes as it is told of, at most once in 0.5 s, and the last
        change within 0.5 s: within three seconds the value must stand still
        for longer than that."""
        def standing():
            before = self.value()
            time.sleep(0.6)
            return self.value() == before
        wait_for(standing, 3, "the value to stop")

    def focused(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_FOCUSED)

    def close(self):
        self.assertEqual(self.program.close(), 0)

    def test_tree(self):
        self.assertEqual(self.frame.name, TITLE)
        for name in ("Para", "Inicia"):
            self.button(name)
        # A screen reader says of the value field that it is read-only.
        field = self.field().getState()
        self.assertFalse(field.contains(self.pyatspi.STATE_ENABLED))
        self.assertTrue(field.contains(self.pyatspi.STATE_READ_ONLY))
        # Disabled, it never takes focus.
        self.assertFalse(field.contains(self.pyatspi.STATE_FOCUSABLE))
        chart = self.chart()
        self.assertTrue(chart.description)
        self.close()

    def test_press_actions(self):
        def press(name):
            action = self.button(name).queryAction()
            self.assertEqual(action.getName(0), "Press")
            action.doAction(0)

        self.assertEqual(self.value(), "")
        press("Inicia")
        self.assertValueChanges()
        press("Para")
        self.waitForValueToStop()
        self.assertValueStill()
        self.close()

    def test_keyboard_only(self):
        self.session.xdotool("windowfocus", "--sync", str(self.window.xwin.id))
        buttons = {name: self.button(name) for name in ("Para", "Inicia")}
        others = [self.chart(), self.field()]
        reached = set()
        for _ in range(4):
            self.session.xdotool("key", "Tab")
            time.sleep(0.1)
            reached.update(name for name, button in buttons.items() if self.focused(button))
            self.assertFalse(any(self.focused(other) for other in others),
                             "Tab reached the plot or the field")
        self.assertEqual(reached, set(buttons))

        for _ in range(2):
            if self.focused(buttons["Inicia"]):
                break
            self.session.xdotool("key", "Tab")
            time.sleep(0.1)
        self.session.xdotool("key", "space")
        self.assertValueChanges()
        self.close()

    def test_value_changes_told_at_a_readers_pace(self):
        """The field shows a new value every tick; a screen reader hears of
        it a few times a second, and of the last one when the trace stops."""
        with ScreenReader(self.bus.address, self.program.pid) as reader:
            controls.start_trace(self.window)
            time.sleep(1)
            since = time.monotonic()
            time.sleep(3)
            rate = len(reader.field_text_changes(since)) / 3
            controls.stop_trace(self.window)
            self.waitForValueToStop()
            self.assertValueStill()
            shown = self.value()
            # Within one announcement interval, 0.5 s.
            wait_for(lambda: reader.field_text_changes()[-1][1:] == ("insert", shown), 1,
                     "the last value to be told")
        print("\n%.1f text changes a second from the value field, the trace running" % rate)
        self.assertLessEqual(rate, 10)
        self.assertGreaterEqual(rate, 2)

        # A reader speaks a line run by run: one run holds the whole value.
        text = self.field().queryText()
        self.assertEqual(tuple(text.getAttributeRun(0, False)[1:]), (0, len(shown)))
        line = text.getTextAtOffset(text.caretOffset, self.pyatspi.TEXT_BOUNDARY_LINE_START)
        self.assertEqual(tuple(line), (shown, 0, len(shown)))
        self.close()

    def test_value_read_in_pieces_is_a_value_told(self):
        """A reader that reads the value a character at a time, back to back,
        the trace running, reads a value it was told of, and reads it whole
        by the length it read first, as flat review does."""
        def piece(start, end):
            return atspi.call(field, PREFIX + "Text", "GetText", "ii", (start, end))[0]

        with ScreenReader(self.bus.address, self.program.pid) as reader, \
                AtspiConnection(self.bus.address, self.program.pid) as atspi:
            field = reader.field_path
            controls.start_trace(self.window)
            time.sleep(0.2)
            kept = atspi.prop(field, "Text", "CharacterCount")
            reads, deadline = [], time.monotonic() + 3
            while time.monotonic() < deadline:
                reads.append("".join(piece(i, i + 1) for i in range(kept)))
            by_kept_length = piece(0, kept)
            controls.stop_trace(self.window)
            told = {text for _, _, text in reader.field_text_changes()}
        mixed = [read for read in reads if read not in told]
        print("\n%d reads a character at a time, %d values told meanwhile" % (len(reads), len(told)))
        self.assertFalse(mixed, "read, never told: %s" % mixed[:5])
        self.assertIn(by_kept_length, told)
        self.close()

    def test_value_contrast(self):
        # The text's colour is that of the pixels its glyphs cover whole; the
        # glyphs of one value may cover none whole (1 in 30 values with Noto
        # Sans, their darkest pixel a level lighter), those of five do.
        pixels = []
        for pause in (0.3, 0.17, 0.23, 0.11, 0.29):
            controls.start_trace(self.window)
            time.sleep(pause)
            controls.stop_trace(self.window)
            time.sleep(0.2)
            pixels.extend(controls.field_image(self.window).getdata())
        background = max(set(pixels), key=pixels.count)
        text = min(pixels, key=luminance)
        ratio = contrast(text, background)
        print("\nvalue text %s on %s: contrast %.2f:1" % (text, background, ratio))
        self.assertGreaterEqual(ratio, 4.5)
        self.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
