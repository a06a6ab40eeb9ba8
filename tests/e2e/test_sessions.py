# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the program must do in every kind of session it meets: X11 with and
without a window manager, a 16-bit X11 display, and Wayland; and on an 8-bit
X11 display, where the toolkit cannot draw, end at once saying so."""

import contextlib
import os
import subprocess
import time
import unittest

from harness import controls
from harness.launcher import BINARY, Program
from harness.tracechecks import TraceChecks
from harness.westonsession import WestonSession
from harness.xsession import XSession


def wayland(stack):
    return stack.enter_context(WestonSession(
        stack.enter_context(XSession(without_window_manager=True))))


SESSION_KINDS = [
    ("X11 with Openbox", lambda stack: stack.enter_context(XSession())),
    ("X11 without a window manager",
     lambda stack: stack.enter_context(XSession(without_window_manager=True))),
    ("X11 at 16 bits a pixel", lambda stack: stack.enter_context(XSession(depth=16))),
    ("Wayland, weston", wayland),
]


class SessionKindsTest(TraceChecks, unittest.TestCase):

    def test_stands_still_scrolls_freezes_and_closes(self):
        for name, enter in SESSION_KINDS:
            with self.subTest(session=name), contextlib.ExitStack() as stack:
                session = enter(stack)
                with Program(session) as program:
                    self.assertStandsStill(program.window, program.plot)
                    self.assertScrollsAndFreezes(program.window)
                # Closed while the trace runs, as the window is most often.
                with Program(session) as program:
                    controls.start_trace(program.window)
                    time.sleep(0.3)
                    self.assertEqual(program.close(), 0)

    def test_eight_bits_a_pixel_ends_with_one_line(self):
        session = self.enterContext(XSession(depth=8))
        errors = os.path.join(session.runtime_dir, "errors")
        with open(errors, "w") as output:
            program = session.start([BINARY], stderr=output)
            try:
                status = program.wait(30)
            except subprocess.TimeoutExpired:
                status = None
        with open(errors) as output:
            said = output.read()
        self.assertEqual(status, 1, "the program's error output:\n" + said)
        self.assertRegex(said, r"^minhatela: the screen has 8 bits a pixel[^\n]*\n$")


if __name__ == "__main__":
    unittest.main(verbosity=2)
