"""The built program in a real X session, driven and judged from outside."""

import os
import re
import time
import unittest

import trace
from xsession import TITLE, XSession, wait_for

BINARY = os.environ.get("MINHATELA_BINARY", "minhatela")

# A GL driver proper: a vendor library of GLX or EGL, a DRI driver, or the LLVM
# that Mesa's drivers pull in. The dispatch libraries (libGL.so.1, libGLX.so.0,
# libGLdispatch.so.0) are linked by the toolkit itself and load no driver.
GL_DRIVER = re.compile(r"/(libGLX_\w+|libEGL_\w+|[^/]*_dri|libLLVM[^/]*)\.so[^/]*$")


def mapped_libraries(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return {line.split()[-1] for line in maps if "/" in line}


class RealWindowTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = XSession().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def launch(self, *arguments):
        process = self.session.start([BINARY, *arguments])
        self.addCleanup(process.stop)
        window = self.session.find_window(process)
        plot = wait_for(lambda: self.drawn_plot(window), 10, "the first frame")
        return process, window, plot

    @staticmethod
    def drawn_plot(window):
        plot = trace.plot_image(window.screenshot())
        return plot if plot is not None and trace.is_flat_line(plot) else None

    @staticmethod
    def control_row(window):
        """Centre row and the x of "Para", the field and "Inicia" in the client area."""
        image = window.screenshot()
        left, _, right, bottom = trace.plot_box(image)
        y = (bottom + 7 + image.size[1] - 11) // 2
        return y, left + 12, (left + right) // 2, right - 12

    @staticmethod
    def start_trace(window):
        """Clicks "Inicia"."""
        y, _, _, start_x = RealWindowTest.control_row(window)
        window.click(start_x, y)

    @staticmethod
    def stop_trace(window):
        """Clicks "Para"."""
        y, stop_x, _, _ = RealWindowTest.control_row(window)
        window.click(stop_x, y)

    def field_image(self, window):
        y, stop_x, field_x, _ = self.control_row(window)
        width = (field_x - stop_x) // 2
        return window.screenshot().crop((field_x - width, y - 6, field_x + width, y + 7))

    def test_window_title_icon_and_size(self):
        _, window, _ = self.launch()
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

    def test_icon_set_when_first_shown(self):
        process = self.session.start([BINARY])
        self.addCleanup(process.stop)
        window = self.session.find_window(process)
        self.assertTrue(window.icons(), "window shown without its icon")

    def test_flat_line_before_start(self):
        _, window, plot = self.launch()
        self.assertTrue(trace.is_flat_line(plot))
        time.sleep(0.3)
        self.assertEqual(trace.plot_image(window.screenshot()).tobytes(), plot.tobytes())
        self.assertEqual(trace.foreign_pixels(plot), 0)

    def test_start_scrolls_and_stop_freezes(self):
        _, window, _ = self.launch()
        empty_field = self.field_image(window)

        self.start_trace(window)
        time.sleep(1.5)
        first = trace.plot_image(window.screenshot())
        time.sleep(0.2)
        second = trace.plot_image(window.screenshot())
        self.assertNotEqual(first.tobytes(), second.tobytes(), "the trace does not scroll")
        width, height = second.size
        highest, lowest = trace.swing(second, first_column=width * 3 // 4)
        self.assertLessEqual(highest, height // 10)
        self.assertGreaterEqual(lowest, height * 9 // 10)
        self.assertNotEqual(self.field_image(window).tobytes(), empty_field.tobytes(),
                            "the field shows nothing")

        self.stop_trace(window)
        time.sleep(0.2)
        stopped = window.screenshot()
        time.sleep(0.6)
        self.assertEqual(window.screenshot().tobytes(), stopped.tobytes(),
                         "the window still changes after Para")

    def test_resize_stretches_trace(self):
        _, window, _ = self.launch()
        self.start_trace(window)
        time.sleep(1.2)
        window.resize(900, 560)
        time.sleep(0.3)
        image = window.screenshot()
        left, top, right, bottom = trace.plot_box(image)
        self.assertEqual(right - left + 1, 900 - 22)
        self.assertGreater(bottom - top + 1, 560 - 80)
        plot = trace.plot_image(image)
        width, height = plot.size
        highest, lowest = trace.swing(plot, first_column=width * 3 // 4)
        self.assertLessEqual(highest, height // 10)
        self.assertGreaterEqual(lowest, height * 9 // 10)
        self.assertIsNotNone(trace.columns(plot)[width - 1], "the trace stops short of the edge")

    def test_close_ends_with_exit_code_zero(self):
        cases = [
            ("title bar button", False, lambda window: window.click_close_button()),
            ("title bar button, running", True, lambda window: window.click_close_button()),
            ("WM_DELETE_WINDOW through the window manager", True,
             lambda window: window.request_close()),
        ]
        for name, running, close in cases:
            with self.subTest(name):
                process, window, _ = self.launch()
                if running:
                    self.start_trace(window)
                    time.sleep(0.3)
                close(window)
                self.assertEqual(process.wait(timeout=10), 0)

    def test_loads_no_gl_driver(self):
        process, window, _ = self.launch()
        self.start_trace(window)
        time.sleep(0.3)
        libraries = mapped_libraries(process.pid)
        self.assertTrue(any(re.search(r"/libQt\dGui\.so", path) for path in libraries),
                        "not reading the program's maps")
        self.assertEqual(sorted(path for path in libraries if GL_DRIVER.search(path)), [])

    def test_command_line(self):
        process, plain, _ = self.launch()
        plain_image = plain.screenshot()
        process.stop()
        cases = [
            (["--no-such-option", "-x", "1", "file.txt"], True),
            (["-style", "windows"], False),
        ]
        for arguments, looks_the_same in cases:
            with self.subTest(arguments=arguments):
                process, window, plot = self.launch(*arguments)
                self.assertEqual(window.title(), TITLE)
                self.assertTrue(trace.is_flat_line(plot))
                same = window.screenshot().tobytes() == plain_image.tobytes()
                self.assertEqual(same, looks_the_same)
                process.stop()


if __name__ == "__main__":
    unittest.main(verbosity=2)
