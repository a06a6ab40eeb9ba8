# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program in a real X session, driven and judged from outside."""

import os
import re
import subprocess
import time
import unittest

from harness import controls
from harness import plotreading
from harness.launcher import BINARY, Program
from harness.tracechecks import TraceChecks
from harness.xsession import TITLE, XSession

DESKTOP_ENTRY = os.environ.get("MINHATELA_DESKTOP_ENTRY")

# A GL driver proper: a vendor library of GLX or EGL, a DRI driver, or the LLVM
# that Mesa's drivers pull in. The dispatch libraries (libGL.so.1, libGLX.so.0,
# libGLdispatch.so.0) are linked by the toolkit itself and load no driver.
GL_DRIVER = re.compile(r"/(libGLX_\w+|libEGL_\w+|[^/]*_dri|libLLVM[^/]*)\.so[^/]*$")


def desktop_entry_value(key):
    with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith(key + "="):
                return line.strip().split("=", 1)[1]
    return None


def button_text(window):
    """Lightness of the "Para" button's middle, and the dark pixels there:
    the text."""
    y, stop_x, _, _ = controls.control_row(window)
    s = window.scale
    image = window.screenshot().convert("L")
    text = image.crop((stop_x - 8 * s, y - 8 * s, stop_x + 58 * s, y + 8 * s))
    px = text.load()
    ink = [(x, y) for x in range(text.size[0]) for y in range(text.size[1]) if px[x, y] < 100]
    return text, ink


def detail_at_device_pixels(image, ink):
    """Of the 2 x 2 blocks that hold text, the share that are not one flat
    colour: none when text drawn at half the resolution is doubled up."""
    px = image.load()
    blocks = {(x // 2 * 2, y // 2 * 2) for x, y in ink
              if x // 2 * 2 + 1 < image.size[0] and y // 2 * 2 + 1 < image.size[1]}
    varied = sum(1 for x, y in blocks
                 if max(px[x + i, y + j] for i in (0, 1) for j in (0, 1))
                 - min(px[x + i, y + j] for i in (0, 1) for j in (0, 1)) > 40)
    return varied / len(blocks)


def mapped_libraries(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return {line.split()[-1] for line in maps if "/" in line}


class RealWindowTest(TraceChecks, unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = cls.enterClassContext(XSession())

    def launch(self, *arguments, **options):
        """The program started for the rest of the test."""
        return self.enterContext(Program(self.session, arguments, **options))

    def test_window_title_icon_and_size(self):
        window = self.launch().window
        self.assertEqual(window.title(), TITLE)

        icons = window.icons()
        self.assertTrue(icons, "no _NET_WM_ICON on the window")
        width, height, icon = max(icons, key=lambda i: i[0] * i[1])
        self.assertEqual(icon.getpixel((0, 0))[3], 0, "icon background not transparent")
        r, g, b, a = icon.getpixel((width // 2, height // 2))
        self.assertEqual(a, 255)
        self.assertTrue(r > 200 and b > g, "icon centre is not pink: %r" % ((r, g, b),))

        minimum = window.minimum_size()
        expected = (max(283, minimum[0]), max(151, minimum[1]))
        self.assertEqual(window.geometry()[2:], expected)

    def test_window_class_names_the_desktop_entry(self):
        window = self.launch().window
        window_class = window.property("WM_CLASS").decode().split("\0")[1]
        self.assertEqual(window_class, desktop_entry_value("StartupWMClass"))

    def test_high_dpi(self):
        with Program(self.session) as plain:
            plain_size = plain.window.geometry()[2:]
            _, plain_ink = button_text(plain.window)

        program = self.launch(scale=2)
        window, plot = program.window, program.plot
        self.assertEqual(window.geometry()[2:], tuple(2 * v for v in plain_size))
        self.assertTrue(window.icons(), "no icon on the window")
        self.assertTrue(plotreading.is_flat_line(plot))
        thickness = sorted(last - first + 1 for first, last in plotreading.columns(plot)[1:])
        self.assertIn(thickness[len(thickness) // 2], (4, 5), "line not 4 device pixels thick")

        text, ink = button_text(window)
        height = lambda pixels: max(y for _, y in pixels) - min(y for _, y in pixels) + 1
        self.assertAlmostEqual(height(ink), 2 * height(plain_ink), delta=3)
        self.assertGreater(detail_at_device_pixels(text, ink), 0.4, "text drawn at half resolution")

    def test_icon_set_when_first_shown(self):
        window = self.launch(first_frame=None).window
        self.assertTrue(window.icons(), "window shown without its icon")

    def test_resize_stretches_trace(self):
        window = self.launch().window
        controls.start_trace(window)
        time.sleep(1.2)
        window.resize(900, 560)
        time.sleep(0.3)
        image = window.screenshot()
        left, top, right, bottom = plotreading.plot_box(image)
        self.assertEqual(right - left + 1, 900 - 22)
        self.assertGreater(bottom - top + 1, 560 - 80)
        plot = plotreading.plot_image(image)
        self.assertSwingsFully(plot)
        width = plot.size[0]
        self.assertIsNotNone(plotreading.columns(plot)[width - 1], "the trace stops short of the edge")

    def test_title_bar_close_button_ends_with_exit_code_zero(self):
        for running in (False, True):
            with self.subTest(running=running), Program(self.session) as program:
                if running:
                    controls.start_trace(program.window)
                    time.sleep(0.3)
                program.window.click_close_button()
                self.assertEqual(program.process.wait(timeout=10), 0)

    def test_loads_no_gl_driver(self):
        program = self.launch()
        controls.start_trace(program.window)
        time.sleep(0.3)
        libraries = mapped_libraries(program.pid)
        self.assertTrue(any(re.search(r"/libQt\dGui\.so", path) for path in libraries),
                        "not reading the program's maps")
        self.assertEqual(sorted(path for path in libraries if GL_DRIVER.search(path)), [])

    def test_command_line(self):
        with Program(self.session) as plain:
            plain_image = plain.window.screenshot()
        for arguments in (["-style", "windows"], ["-reverse"]):
            with self.subTest(arguments=arguments), Program(self.session, arguments) as program:
                self.assertEqual(program.window.title(), TITLE)
                self.assertTrue(plotreading.is_flat_line(program.plot))
                self.assertNotEqual(program.window.screenshot().tobytes(), plain_image.tobytes())
        with self.subTest("-geometry"), Program(self.session, ["-geometry", "400x300"]) as program:
            self.assertEqual(program.window.geometry()[2:], (400, 300))

    def test_unknown_option_opens_no_window(self):
        for arguments in (["--no-such-option"], ["-x", "1"]):
            with self.subTest(arguments=arguments):
                process = self.session.start([BINARY, *arguments], stdout=subprocess.DEVNULL,
                                             stderr=subprocess.PIPE)
                self.assertEqual(process.wait(10), 2)
                errors = process.popen.stderr.read().decode()
                process.popen.stderr.close()
                self.assertEqual(len(errors.splitlines()), 1, errors)
                self.assertIn("--help", errors)
                self.assertEqual(self.session.managed_windows(), [])

    def test_quit_key_ends_with_exit_code_zero(self):
        for running in (False, True):
            with self.subTest(running=running), Program(self.session) as program:
                if running:
                    controls.start_trace(program.window)
                    time.sleep(0.3)
                self.session.xdotool("windowfocus", "--sync", str(program.window.xwin.id))
                self.session.xdotool("key", "ctrl+q")
                self.assertEqual(program.process.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
