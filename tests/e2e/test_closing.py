# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Closing the window on Wayland, many times over, on a busy two-core machine:
every time the process ends at once, with status 0 and nothing on its error
output, also when the toolkit's frame thread lets go of the window's frame
lock late, and when the window was minimised just before, which the
compositor then asks for no frames."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

from harness import controls
from harness.cores import idlest_cores
from harness.launcher import Program
from harness.processes import wait_for
from harness.westonsession import WestonSession
from harness.xsession import XSession

CLOSES = 30
# Seconds a closed window's process may take to end, from the click on the
# close button (taken from just before xdotool is started to send it, so
# starting xdotool counts too).
# A sanitizer build checks for leaks as it ends, which alone takes it a third
# of a second to a second on two busy cores: there only the end is judged.
SANITIZED = "ASAN_OPTIONS" in os.environ
# Seconds waited for a process that did not end in time, so that its end
# is still told apart from a hang.
HANG = 10
ENDS_WITHIN = HANG if SANITIZED else 0.3
# Loaded into the program, it makes every thread but the main one wake a wait
# condition's waiters 20 ms late: the toolkit's frame thread does so just after
# handing the compositor's answer to the last frame over, under the window's
# frame lock, so that a close that does not wait for the lock meets it held.
# Its first late wake makes the file that MINHATELA_LATE_WAKE_MARK names: a
# close without it was not made late, whatever its end.
LATE_WAKE = os.environ["MINHATELA_LATE_WAKE"]
# Loaded into the program, it makes SIGUSR1 close the window, as the Quit key
# or the compositor's close does: a minimised window takes no click.
CLOSE_ON_SIGNAL = os.environ["MINHATELA_CLOSE_ON_SIGNAL"]
# The sanitizer's runtime must otherwise come first among the libraries loaded.
PRELOAD_SANITIZED = ":".join(filter(None, (os.environ.get("ASAN_OPTIONS"),
                                           "verify_asan_link_order=0")))
# Seconds a window is left minimised before it is closed, in turn: from at
# once to about as long as a close waits for a frame's answer, and longer.
MINIMISED_FOR = (0, 0.05, 0.1, 0.15, 0.2, 0.3)


def preloaded(library):
    """The variables that load the library into the program."""
    variables = {"LD_PRELOAD": library}
    if SANITIZED:
        variables["ASAN_OPTIONS"] = PRELOAD_SANITIZED
    return variables


class ClosingUnderLoadTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        # The session, its compositor and the programs share two cores with
        # two busy loops, as on a loaded two-core machine: the two least busy
        # of those given, so that runs of the suite side by side, or other
        # work pinned to some cores, do not pile onto the same two.
        cores = idlest_cores(os.sched_getaffinity(0), 2)
        os.sched_setaffinity(0, cores)
        for _ in cores:
            busy = subprocess.Popen(["/usr/bin/python3", "-c", "while True: pass"])
            cls.addClassCleanup(busy.wait)
            cls.addClassCleanup(busy.kill)
        xsession = cls.enterClassContext(XSession(without_window_manager=True))
        cls.weston = cls.enterClassContext(WestonSession(xsession))

    def test_title_bar_button_ends_the_process_every_time(self):
        for trace, variables in (("stopped", {}), ("running", {}),
                                 ("running, frame lock let go late", preloaded(LATE_WAKE))):
            with self.subTest(trace=trace):
                self.assertAllEndInTime(trace, [self.close_once(trace != "stopped", variables)
                                                for _ in range(CLOSES)])

    def test_minimised_window_ends_the_process_every_time(self):
        closes = [self.close_once(True, preloaded(CLOSE_ON_SIGNAL),
                                  MINIMISED_FOR[i % len(MINIMISED_FOR)])
                  for i in range(CLOSES)]
        self.assertAllEndInTime("running, minimised", closes)

    def assertAllEndInTime(self, trace, closes):
        late = [c for c in closes if c[:4] != (0, True, "", True)]
        took = sorted(c[4] for c in closes)
        print("\ntrace %s: %d closes ended %d to %d ms after the close"
              % (trace, CLOSES, took[0], took[-1]))
        self.assertEqual(late, [], "of %d closes (status, within %.1f s, error "
                         "output, woken late where asked, ms): times %s"
                         % (CLOSES, ENDS_WITHIN, took))

    def close_once(self, running, variables, minimised_for=None):
        """Closes a fresh window, started with the given variables, by its
        title bar's close button, or, given the seconds to leave it minimised
        for, minimised and then by SIGUSR1 (CLOSE_ON_SIGNAL); the exit status
        (None if the process did not end), whether it ended in time, the error
        output, whether the late wake, where loaded, made its mark, and the
        milliseconds it took."""
        folder = self.enterContext(tempfile.TemporaryDirectory())
        mark = os.path.join(folder, "woken-late")
        variables = dict(variables, MINHATELA_LATE_WAKE_MARK=mark)
        with Program(self.weston, variables=variables, errors_expected=True) as program:
            if running:
                controls.start_trace(program.window)
                time.sleep(0.3)
            if minimised_for is None:
                # The toolkit may still be drawing its decoration on a busy machine.
                clicked = wait_for(lambda: self.clicked_close_button(program.window), 10,
                                   "the close button")
            else:
                program.window.minimise()
                time.sleep(minimised_for)
                clicked = time.monotonic()
                os.kill(program.pid, signal.SIGUSR1)
            try:
                status = program.process.wait(HANG)
            except subprocess.TimeoutExpired:
                status = None
            took = time.monotonic() - clicked
            # Weston keeps showing its pointer where it was last: it waits in
            # the output's bottom left corner, outside the next window's plot.
            x, y, _, height = self.weston.output.geometry()
            self.weston.xsession.xdotool("mousemove", str(x), str(y + height - 1))
            woken_late = variables.get("LD_PRELOAD") != LATE_WAKE or os.path.exists(mark)
            return (status, took <= ENDS_WITHIN, program.error_output(), woken_late,
                    round(took * 1000))

    def clicked_close_button(self, window):
        """When the click on the close button was sent, or None if there was
        no button to click."""
        try:
            x, y = window.close_button()
        except AssertionError:
            return None
        xsession = self.weston.xsession
        pointer = xsession.root.query_pointer()
        # xdotool's --sync waits for long when the pointer is there already.
        if (pointer.root_x, pointer.root_y) != (x, y):
            xsession.xdotool("mousemove", "--sync", str(x), str(y))
        sent = time.monotonic()
        # Without the pause that xdotool otherwise makes after a click.
        xsession.xdotool("click", "--delay", "0", "1")
        return sent


if __name__ == "__main__":
    unittest.main(verbosity=2)
