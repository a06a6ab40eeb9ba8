# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program under a storm of input and the faults of a desktop
session: it keeps working, or ends promptly where it cannot go on."""

import contextlib
import os
import random
import signal
import time
import unittest

from harness import controls
from harness.launcher import Program
from harness.processes import wait_for
from harness.storm import ALLOCATOR, SCREEN_SIZE, Storm
from harness.tracechecks import TraceChecks
from harness.westonsession import WestonSession
from harness.xsession import XSession

STORM_SECONDS = float(os.environ.get("MINHATELA_STORM_SECONDS", "60"))
# The sanitizers' allocator holds freed memory back on purpose, and unwinds the
# stack on every allocation (slowing a redraw to below 100 a second, and by
# as much more as the machine is busier), so resident memory, the lowest tick
# rate and a steady rate are judged only in a normal build.
SANITIZED = "ASAN_OPTIONS" in os.environ
# How far the second half's peak of resident memory may exceed the first
# half's (readings taken at one window size, large blocks given back at once):
# a font cache entry or so, far below what memory that is never given back
# adds up to in a storm.
GROWTH_LIMIT_KIB = 1024
# Each display server: how a session of it is opened in a stack of contexts,
# how it is made to go away under the program, and what the program then says.
DISPLAY_SERVERS = [
    ("X11", lambda stack: stack.enter_context(XSession()),
     lambda session: session.server.stop(), "X11 connection broke"),
    ("Wayland",
     lambda stack: stack.enter_context(WestonSession(
         stack.enter_context(XSession(without_window_manager=True)))),
     lambda session: session.process.stop(), "Wayland connection broke"),
]


class StormTest(TraceChecks, unittest.TestCase):

    def test_storm(self):
        seed = int(os.environ.get("MINHATELA_STORM_SEED", random.randrange(1 << 32)))
        print("\nstorm seed %d (MINHATELA_STORM_SEED replays it)" % seed, flush=True)
        session = self.enterContext(XSession(SCREEN_SIZE))
        program = self.enterContext(Program(session, variables=ALLOCATOR))
        storm = Storm(session, program.process, program.window, seed)
        storm.run(STORM_SECONDS)
        print(storm.report(), flush=True)
        self.assertIsNone(program.process.popen.poll(), "the program ended in the storm")

        # The storm went up to full-screen sizes; back at a middle size, the
        # trace comes back to one steady rate within a few seconds.
        rate, plot = storm.rate_at((900, 560))
        print("ticks/s after the storm: %.1f" % rate, flush=True)
        self.assertLessEqual(rate, 115, "more ticks than one timer gives")
        if not SANITIZED:
            self.assertGreaterEqual(rate, 70)
            self.assertOneShape(plot)
        self.assertFreezesOnStop(program.window)

        if not SANITIZED:
            self.assertLessEqual(storm.second_half_growth(), GROWTH_LIMIT_KIB)
        self.assertEqual(program.close(), 0)


class DesktopFaultsTest(unittest.TestCase):

    def assertTicking(self, window):
        """The value changes, as it does at almost every tick. Two readings a
        fixed time apart are no test of it: the cosine has the same value on
        either side of a peak or a trough, 0.3 s apart at 0.35 and 0.65 s."""
        before = controls.field_image(window).tobytes()
        wait_for(lambda: controls.field_image(window).tobytes() != before, 1,
                 "the value to change")

    def test_window_manager_restarted(self):
        session = self.enterContext(XSession())
        window = self.enterContext(Program(session)).window
        controls.start_trace(window)
        session.start_window_manager(replace=True)
        # The new window manager puts the window in a frame of its own and
        # then shows it.
        wait_for(lambda: window.xwin.id in [w.xwin.id for w in session.managed_windows()]
                 and window.frame_geometry()[3] > window.geometry()[3]
                 and window.is_viewable(), 10, "the window managed and shown again")
        self.assertTicking(window)

    def assertEndsWithMessage(self, program, message):
        """Ends within a second of its display server, non-zero, saying why."""
        started = time.monotonic()
        code = program.process.wait(timeout=5)
        self.assertLess(time.monotonic() - started, 1.0)
        self.assertNotEqual(code, 0)
        self.assertIn(message, program.error_output())

    def test_display_server_gone(self):
        for name, open_session, stop, message in DISPLAY_SERVERS:
            with self.subTest(server=name), contextlib.ExitStack() as stack:
                session = open_session(stack)
                program = stack.enter_context(Program(session, errors_expected=True))
                controls.start_trace(program.window)
                stop(session)
                self.assertEndsWithMessage(program, message)

    def test_broken_pipe_ignored(self):
        """A display server gone while the program writes to it must not end
        it by SIGPIPE, which says nothing; the X11 case above meets that
        race only now and then (3 in 800 tries under load)."""
        session = self.enterContext(XSession())
        program = self.enterContext(Program(session))
        ignored = int(program.process.status("SigIgn"), 16)
        self.assertTrue(ignored & (1 << (signal.SIGPIPE - 1)), "SIGPIPE is not ignored")

    def test_signals_end_it_promptly(self):
        session = self.enterContext(XSession())
        for sig in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sig.name), Program(session) as program:
                controls.start_trace(program.window)
                time.sleep(0.2)
                os.kill(program.pid, sig)
                self.assertEqual(program.process.wait(timeout=1), -sig)


if __name__ == "__main__":
    unittest.main(verbosity=2)
