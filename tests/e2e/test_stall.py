# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The display server stalls and goes on, as a stopped X server, a remote
display over a slow link or a hung driver does: the trace moves again at
once, on one core shared with the display server and on two."""

import contextlib
import os
import signal
import time
import unittest

from harness import controls, plotreading
from harness.cores import idlest_cores
from harness.launcher import Program
from harness.processes import wait_for
from harness.westonsession import WestonSession
from harness.xsession import XSession

STALLS = (2, 5)
# Seconds after the display server goes on by which the plot must have
# changed twice: once may be the paint that waited on it through the stall,
# only the next is a paint after it.
MOVES_WITHIN = 0.5
# Seconds a trace that stood still after a stall may take to move again
# before the next stall: longer than the longest stall.
RUNNING_AGAIN_WITHIN = 15
# Columns of the plot read, near its right end, which shows the newest
# samples: the plot's left part shows the flat line until the trace has run
# for as long as it is wide.
STRIP = 8
# Each display server: how a session of it is opened in a stack of contexts,
# and the process that stalls.
DISPLAY_SERVERS = [
    ("X11", lambda stack: stack.enter_context(XSession()),
     lambda session: session.server),
    ("Wayland",
     lambda stack: stack.enter_context(WestonSession(
         stack.enter_context(XSession(without_window_manager=True)))),
     lambda session: session.process),
]


class DisplayStallTest(unittest.TestCase):

    def setUp(self):
        self.cores = os.sched_getaffinity(0)
        self.addCleanup(os.sched_setaffinity, 0, self.cores)

    def test_trace_moves_at_once_after_a_stall(self):
        for count in (1, 2):
            # Everything the test starts shares those cores, the test too.
            os.sched_setaffinity(0, idlest_cores(self.cores, count))
            for name, open_session, server in DISPLAY_SERVERS:
                with contextlib.ExitStack() as stack:
                    session = open_session(stack)
                    window = stack.enter_context(Program(session)).window
                    controls.start_trace(window)
                    time.sleep(1)
                    strip = self.plot_strip(window)
                    for seconds in STALLS:
                        with self.subTest(cores=count, server=name, stall=seconds):
                            moved = self.stall(server(session).pid, seconds, strip)
                            print("\n%d core(s), %s stopped %d s: the plot changed twice "
                                  "%s s after it went on" % (count, name, seconds,
                                                            "%.3f" % moved if moved else "not"),
                                  flush=True)
                            self.assertIsNotNone(moved, "the trace stood still for %.1f s "
                                                 "after the stall" % MOVES_WITHIN)

    def plot_strip(self, window):
        """A function that takes a screenshot of a few columns near the right
        end of the plot, where it is now, without asking the display server
        more."""
        x, y, _, _ = window.geometry()
        left, top, right, bottom = plotreading.plot_box(window.screenshot())
        box = (x + right - (right - left) // 16 - STRIP, y + top, STRIP, bottom - top + 1)
        return lambda: window.session.screenshot(box).tobytes()

    def stall(self, pid, seconds, strip):
        """Stops the process for the given seconds; the seconds after it went
        on until the plot had changed twice, or None if not within
        MOVES_WITHIN. The trace runs as the stall begins, so that a paint waits
        through it: after a stall it failed, only once it moves again."""
        wait_for(lambda: self.changes_twice(strip, RUNNING_AGAIN_WITHIN), RUNNING_AGAIN_WITHIN,
                 "the trace to move")
        os.kill(pid, signal.SIGSTOP)
        try:
            time.sleep(seconds)
        finally:
            os.kill(pid, signal.SIGCONT)
        return self.changes_twice(strip, MOVES_WITHIN)

    @staticmethod
    def changes_twice(strip, seconds):
        """The seconds until what strip() shows has changed twice, or None if
        not within the given seconds."""
        began = time.monotonic()
        last, changes = strip(), 0
        while time.monotonic() - began < seconds:
            shown = strip()
            if shown != last:
                last, changes = shown, changes + 1
                if changes == 2:
                    return time.monotonic() - began
        return None


if __name__ == "__main__":
    unittest.main(verbosity=2)
