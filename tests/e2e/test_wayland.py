# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program as a native Wayland client of weston, driven from outside."""

import os
import re
import time
import unittest

from harness import controls, plotreading
from harness.launcher import Program
from harness.westonsession import WestonSession
from harness.xsession import TITLE, XSession

APP_ID = os.environ.get("MINHATELA_APP_ID", "io.github.minhatela.MinhaTela")
# A sanitizer build unwinds the stack on every allocation: with the protocol
# log written beside it, on a busy machine its ticks fall behind the timer
# (68 a second seen), which says nothing of the pacing.
SANITIZED = "ASAN_OPTIONS" in os.environ


class WaylandTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        xsession = cls.enterClassContext(XSession(without_window_manager=True))
        cls.weston = cls.enterClassContext(WestonSession(xsession))

    def test_title_app_id_and_size(self):
        with Program(self.weston) as program:
            window = program.window
            self.assertEqual(window.title(), TITLE)
            self.assertEqual(window.app_id(), APP_ID)
            # Wider only where the value field's minimum demands it, and taller
            # only where the layout's does: then the plot is at its own
            # minimum height.
            width, height = window.geometry()[2:]
            self.assertGreaterEqual(width, 283)
            self.assertLess(width, 2 * 283)
            if height != 151:
                self.assertGreater(height, 151)
                self.assertEqual(program.plot.size[1], 100)

    def test_commits_only_the_frames_asked_for(self):
        # The protocol log that libwayland writes to the error output.
        with Program(self.weston, variables={"WAYLAND_DEBUG": "1"},
                     errors_expected=True) as program:
            controls.start_trace(program.window)
            time.sleep(5)
            before = len(program.error_output())
            time.sleep(3)
            log = program.error_output()[before:]
            # A frame request is answered once; one may be in flight. Newer
            # releases of libwayland write an object's id after "#", not "@".
            commits = len(re.findall(r"-> wl_surface[@#]\d+\.commit\(", log))
            answers = len(re.findall(r"wl_callback[@#]\d+\.done\(", log))
            self.assertGreater(answers, 0)
            self.assertLessEqual(commits, answers + 1)
            # Ticks keep their rate: a cycle of the trace spans about 100 samples.
            rate = plotreading.samples_per_cycle(plotreading.plot_image(
                program.window.screenshot()))
            self.assertIsNotNone(rate)
            if not SANITIZED:
                self.assertGreater(rate, 80)


if __name__ == "__main__":
    unittest.main(verbosity=2)
