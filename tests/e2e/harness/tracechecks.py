# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the trace must do in any real window, asserted from its pixels.

A mixin for unittest.TestCase classes that drive the program in some display
server; the window is a ScreenArea of xsession.
"""

import time

from . import controls
from . import plotreading


# How far the half-cycle widths at the two ends of the trace may differ: a
# trace drawn at one steady tick rate has them equal, up to a pixel or two of
# reading them off the screen and the clock's own jitter.
SAME_SHAPE = 0.15


class TraceChecks:

    def assertOneShape(self, plot):
        """The cycles are as wide at the oldest end as at the newest: the
        tick rate held while the trace was drawn."""
        left, right = plotreading.half_cycle_widths(plot)
        self.assertIsNotNone(left, "too few cycles on the left: the trace has not filled it")
        self.assertIsNotNone(right, "too few cycles on the right")
        print("half-cycle widths, left %.1f and right %.1f columns" % (left, right), flush=True)
        self.assertLess(abs(left - right) / max(left, right), SAME_SHAPE,
                        "the cycles narrow towards the newest sample: the tick rate fell")

    def assertStandsStill(self, window, plot):
        """Before "Inicia": the flat line, nothing else, and no change."""
        self.assertTrue(plotreading.is_flat_line(plot))
        self.assertEqual(plotreading.foreign_pixels(plot), 0)
        time.sleep(0.3)
        self.assertEqual(plotreading.plot_image(window.screenshot()).tobytes(), plot.tobytes())

    def assertSwingsFully(self, plot):
        """The newest quarter of the trace reaches the top and bottom tenths."""
        width, height = plot.size
        highest, lowest = plotreading.swing(plot, first_column=width * 3 // 4)
        self.assertLessEqual(highest, height // 10)
        self.assertGreaterEqual(lowest, height * 9 // 10)

    def assertScrollsAndFreezes(self, window):
        """"Inicia" scrolls the trace and fills the field, "Para" freezes both."""
        empty_field = controls.field_image(window)

        controls.start_trace(window)
        time.sleep(1.5)
        first = plotreading.plot_image(window.screenshot())
        time.sleep(0.2)
        second = plotreading.plot_image(window.screenshot())
        self.assertNotEqual(first.tobytes(), second.tobytes(), "the trace does not scroll")
        self.assertSwingsFully(second)
        self.assertNotEqual(controls.field_image(window).tobytes(), empty_field.tobytes(),
                            "the field shows nothing")

        self.assertFreezesOnStop(window)

    def assertFreezesOnStop(self, window):
        """After "Para" nothing in the window changes."""
        controls.stop_trace(window)
        time.sleep(0.2)
        stopped = window.screenshot()
        time.sleep(0.6)
        self.assertEqual(window.screenshot().tobytes(), stopped.tobytes(),
                         "the window still changes after Para")
