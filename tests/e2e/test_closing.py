"""Closing the window on Wayland, many times over, on a busy two-core machine:
every time the process ends, with status 0, within seconds."""

import os
import subprocess
import time
import unittest

from harness import controls
from harness.launcher import Program
from harness.processes import wait_for
from harness.westonsession import WestonSession
from harness.xsession import XSession

CLOSES = 30
# Seconds a closed window's process may take to end.
ENDS_WITHIN = 10


class ClosingUnderLoadTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        # The session, its compositor and the programs share two cores with
        # two busy loops, as on a loaded two-core machine.
        cores = set(sorted(os.sched_getaffinity(0))[:2])
        os.sched_setaffinity(0, cores)
        for _ in cores:
            busy = subprocess.Popen(["/usr/bin/python3", "-c", "while True: pass"])
            cls.addClassCleanup(busy.wait)
            cls.addClassCleanup(busy.kill)
        xsession = cls.enterClassContext(XSession(without_window_manager=True))
        cls.weston = cls.enterClassContext(WestonSession(xsession))

    def test_title_bar_button_ends_the_process_every_time(self):
        for trace in ("stopped", "running"):
            with self.subTest(trace=trace):
                statuses = [self.close_once(trace == "running") for _ in range(CLOSES)]
                self.assertEqual(statuses, [0] * CLOSES)

    def close_once(self, running):
        """Closes a fresh window by its title bar's close button; the exit
        status, or None if the process did not end in time."""
        with Program(self.weston) as program:
            if running:
                controls.start_trace(program.window)
                time.sleep(0.3)
            # The toolkit may still be drawing its decoration on a busy machine.
            wait_for(lambda: self.clicked_close_button(program.window), 10,
                     "the close button")
            # Weston keeps showing its pointer where it was last: it waits in
            # the output's bottom left corner, outside the next window's plot.
            x, y, _, height = self.weston.output.geometry()
            self.weston.xsession.xdotool("mousemove", str(x), str(y + height - 1))
            try:
                return program.process.wait(ENDS_WITHIN)
            except subprocess.TimeoutExpired:
                return None

    @staticmethod
    def clicked_close_button(window):
        try:
            window.click_close_button()
        except AssertionError:
            return False
        return True


if __name__ == "__main__":
    unittest.main(verbosity=2)
