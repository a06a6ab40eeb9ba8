"""The trace keeps its shape in large windows and comes back at once after
the window was hidden: what the program draws, read off the real X server."""

import os
import time
import unittest

from harness import controls
from harness import plotreading
from harness.launcher import Program
from harness.tracechecks import TraceChecks
from harness.xsession import XSession, wait_for

# Room for a 3840 x 2160 client area and the window manager's frame.
SCREEN_SIZE = (3900, 2240)
# A sanitizer build unwinds the stack on every allocation, so its redraw of a
# 4K frame, and on two cores of a full-HD one, takes all of a core: its rate
# then follows whatever else the machine does, and its trace's shape with it.
# It is judged at a middle size, which it redraws well within a tick.
SANITIZED = "ASAN_OPTIONS" in os.environ
SIZES = ((900, 560),) if SANITIZED else ((1920, 1080), (3840, 2160))
# A restored window shows the current trace within a few ticks; the limit
# leaves room for reading the screen on a busy machine. A window left blank or
# showing the old frame never gets there.
RESTORED_WITHIN = 2.0


class ShapeTest(TraceChecks, unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = cls.enterClassContext(XSession(SCREEN_SIZE))

    def launch(self, *arguments):
        return Program(self.session, arguments, first_frame="drawn")

    def test_large_windows_keep_one_shape(self):
        for size in SIZES:
            with self.subTest(size=size), self.launch("-geometry", "%dx%d" % size) as program:
                window = program.window
                self.assertEqual(window.geometry()[2:], size)
                controls.start_trace(window)
                time.sleep(30)
                self.assertOneShape(plotreading.plot_image(window.screenshot()))

    def test_restored_window_shows_the_current_trace(self):
        window = self.enterContext(self.launch("-geometry", "900x560")).window
        controls.start_trace(window)
        time.sleep(1)
        before = plotreading.plot_image(window.screenshot())
        window.minimise()
        time.sleep(1.5)
        window.restore()

        def fresh_trace():
            """The plot once drawn again with a trace that swings fully and is
            not the frame from before."""
            plot = plotreading.plot_image(window.screenshot())
            if plot is None or plot.tobytes() == before.tobytes():
                return None
            if plotreading.swing_reaches_edges(plot):
                return plot
            return None

        # Shown again, the window is painted by the next expose or tick.
        restored = wait_for(fresh_trace, RESTORED_WITHIN, "the current trace")
        time.sleep(0.2)
        self.assertNotEqual(plotreading.plot_image(window.screenshot()).tobytes(), restored.tobytes(),
                            "the trace no longer scrolls")


if __name__ == "__main__":
    unittest.main(verbosity=2)
