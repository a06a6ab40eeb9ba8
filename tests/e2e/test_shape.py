# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The trace keeps its shape in large windows and comes back at once after
the window was hidden, and a plot repainted only where it changed shows what
a whole repaint shows: what the program draws, read off the real X server."""

import os
import subprocess
import time
import unittest

from PIL import ImageChops

from harness import controls
from harness import plotreading
from harness.launcher import Program
from harness.processes import wait_for
from harness.tracechecks import TraceChecks
from harness.xsession import XSession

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
# The plot's widget test, whose window it reads back from the X server.
PLOT_TEST = os.environ.get("MINHATELA_PLOT_TEST")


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

    def test_region_repaints_show_a_whole_repaint(self):
        """The plot's widget test of region repaints (every trace shape, a
        resize, a palette change, a minimise and restore), on this X server
        with its window manager and at a scale factor of 2, its pixels read
        back from the server; in a 4K window (sanitizer builds: a middle one,
        repainted whole)."""
        if not PLOT_TEST:
            self.skipTest("MINHATELA_PLOT_TEST is not set")
        case = "regionRepaintsAsWhole:%dx%d" % SIZES[-1]
        for scale in ("1", "2"):
            with self.subTest(scale=scale):
                # Without GL, as the program, whose widgets are pure raster:
                # the test loads no GL driver, whose state outlives exit.
                test = self.session.start([PLOT_TEST, case],
                                          {"QT_SCALE_FACTOR": scale,
                                           "QT_XCB_GL_INTEGRATION": "none"},
                                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                output = test.popen.communicate(timeout=300)[0].decode(errors="replace")
                self.assertEqual(test.popen.returncode, 0, output)

    def test_running_trace_shows_a_whole_repaint(self):
        """The program's own trace, run at 4K (sanitizer builds: a middle
        size) through a resize and a minimise and restore, then stopped: what
        the X server shows is what a whole repaint of the same trace shows,
        here forced by a resize away and back."""
        size = SIZES[-1]
        window = self.enterContext(self.launch("-geometry", "%dx%d" % size)).window
        controls.start_trace(window)
        time.sleep(2)
        window.resize(size[0] - 300, size[1] - 200)
        time.sleep(2)
        window.resize(*size)
        time.sleep(1)
        window.minimise()
        time.sleep(0.5)
        window.restore()
        time.sleep(2)
        controls.stop_trace(window)
        time.sleep(0.5)
        ticked = plotreading.plot_image(window.screenshot())
        window.resize(size[0] - 1, size[1])
        window.resize(*size)
        time.sleep(0.5)
        whole = plotreading.plot_image(window.screenshot())
        self.assertEqual(ticked.size, whole.size)
        self.assertIsNone(ImageChops.difference(ticked, whole).getbbox(),
                          "the region repaints left pixels a whole repaint does not")


if __name__ == "__main__":
    unittest.main(verbosity=2)
