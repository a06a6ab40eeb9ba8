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
# Milliseconds: how long the program waits for the compositor to answer a
# frame request before it draws anyway (FramePacer::MaxFrameWait).
MAX_FRAME_WAIT = 100
# Newer releases of libwayland write an object's id after "#", not "@".
FRAME_REQUEST = re.compile(r"^\[\s*([\d.]+)\].*-> wl_surface[@#]\d+\.frame\("
                           r"new id wl_callback[@#](\d+)\)")
FRAME_ANSWER = re.compile(r"^\[\s*([\d.]+)\].*wl_callback[@#](\d+)\.done\(")
COMMIT = re.compile(r"-> wl_surface[@#]\d+\.commit\(")


def late_answers(log):
    """The frame requests in libwayland's protocol log that the compositor
    answered, or had not answered by the log's end, after MAX_FRAME_WAIT."""
    asked, late, now = {}, 0, None
    for line in log.splitlines():
        request, answer = FRAME_REQUEST.match(line), FRAME_ANSWER.match(line)
        if request:
            now = float(request.group(1))
            asked[request.group(2)] = now
        elif answer:
            now = float(answer.group(1))
            if now - asked.pop(answer.group(2), now) > MAX_FRAME_WAIT:
                late += 1
    return late + sum(1 for at in asked.values() if now - at > MAX_FRAME_WAIT)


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
            # A frame request is answered once; one may be in flight. A
            # compositor that has not answered within MAX_FRAME_WAIT (a busy
            # machine's) gets one frame more for each such wait.
            commits = len(COMMIT.findall(log))
            answers = sum(1 for line in log.splitlines() if FRAME_ANSWER.match(line))
            self.assertGreater(answers, 0)
            self.assertLessEqual(commits, answers + 1 + late_answers(log))
            # Ticks keep their rate: a cycle of the trace spans about 100 samples.
            rate = plotreading.samples_per_cycle(plotreading.plot_image(
                program.window.screenshot()))
            self.assertIsNotNone(rate)
            if not SANITIZED:
                self.assertGreater(rate, 80)


if __name__ == "__main__":
    unittest.main(verbosity=2)
