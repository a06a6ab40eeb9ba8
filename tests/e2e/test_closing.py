# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Closing the window on Wayland, many times over, on a busy two-core machine:
every time the process ends at once, with status 0 and nothing on its error
output, also when the toolkit's frame thread lets go of the window's frame
lock late."""

import os
import subprocess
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
LATE_WAKE = os.environ["MINHATELA_LATE_WAKE"]
# The sanitizer's runtime must otherwise come first among the libraries loaded.
LATE_WAKE_SANITIZED = ":".join(filter(None, (os.environ.get("ASAN_OPTIONS"),
                                             "verify_asan_link_order=0")))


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
        late_wake = {"LD_PRELOAD": LATE_WAKE}
        if SANITIZED:
            late_wake["ASAN_OPTIONS"] = LATE_WAKE_SANITIZED
        for trace, variables in (("stopped", {}), ("running", {}),
                                 ("running, frame lock let go late", late_wake)):
            with self.subTest(trace=trace):
                closes = [self.close_once(trace != "stopped", variables)
                          for _ in range(CLOSES)]
                late = [c for c in closes if c[:3] != (0, True, "")]
                took = sorted(c[3] for c in closes)
                print("\ntrace %s: %d closes ended %d to %d ms after the click"
                      % (trace, CLOSES, took[0], took[-1]))
                self.assertEqual(late, [], "of %d closes (status, within %.1f s, error "
                                 "output, ms): times %s" % (CLOSES, ENDS_WITHIN, took))

    def close_once(self, running, variables):
        """Closes a fresh window, started with the given variables, by its
        title bar's close button; the exit status (None if the process did not
        end), whether it ended in time, the error output and the milliseconds
        it took."""
        with Program(self.weston, variables=variables, errors_expected=True) as program:
            if running:
                controls.start_trace(program.window)
                time.sleep(0.3)
            # The toolkit may still be drawing its decoration on a busy machine.
            clicked = wait_for(lambda: self.clicked_close_button(program.window), 10,
                               "the close button")
            try:
                status = program.process.wait(HANG)
            except subprocess.TimeoutExpired:
                status = None
            took = time.monotonic() - clicked
            # Weston keeps showing its pointer where it was last: it waits in
            # the output's bottom left corner, outside the next window's plot.
            x, y, _, height = self.weston.output.geometry()
            self.weston.xsession.xdotool("mousemove", str(x), str(y + height - 1))
            return status, took <= ENDS_WITHIN, program.error_output(), round(took * 1000)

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
