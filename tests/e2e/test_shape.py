"""The trace keeps its shape in large windows and comes back at once after
the window was hidden: what the program draws, read off the real X server."""

import os
import time
import unittest

import controls
import trace
from tracechecks import TraceChecks
from xsession import XSession

BINARY = os.environ.get("MINHATELA_BINARY", "minhatela")
# Room for a 3840 x 2160 client area and the window manager's frame.
SCREEN_SIZE = (3900, 2240)


class ShapeTest(TraceChecks, unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(SCREEN_SIZE).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def launch(self, *arguments):
        process = self.session.start([BINARY, *arguments])
        self.addCleanup(process.stop)
        window = self.session.find_window(process)
        controls.wait_drawn(window)
        return process, window

    def test_large_windows_keep_one_shape(self):
        for size in ((1920, 1080), (3840, 2160)):
            with self.subTest(size=size):
                process, window = self.launch("-geometry", "%dx%d" % size)
                self.assertEqual(window.geometry()[2:], size)
                controls.start_trace(window)
                time.sleep(30)
                self.assertOneShape(trace.plot_image(window.screenshot()))
                process.stop()

    def test_restored_window_shows_the_current_trace(self):
        _, window = self.launch("-geometry", "900x560")
        controls.start_trace(window)
        time.sleep(1)
        before = trace.plot_image(window.screenshot())
        window.minimise()
        time.sleep(1.5)
        window.restore()
        restored = trace.plot_image(window.screenshot())
        self.assertNotEqual(restored.tobytes(), before.tobytes(), "the frame from before")
        highest, lowest = trace.swing(restored)
        self.assertLessEqual(highest, restored.size[1] // 10)
        self.assertGreaterEqual(lowest, restored.size[1] * 9 // 10)
        time.sleep(0.2)
        self.assertNotEqual(trace.plot_image(window.screenshot()).tobytes(), restored.tobytes(),
                            "the trace no longer scrolls")


if __name__ == "__main__":
    unittest.main(verbosity=2)
