"""The built program under a storm of input and the faults of a desktop
session: it keeps working, or ends promptly where it cannot go on."""

import os
import random
import signal
import time
import unittest

import controls
from storm import ALLOCATOR, SCREEN_SIZE, Storm
from tracechecks import TraceChecks
from westonsession import WestonSession
from xsession import XSession, wait_for

BINARY = os.environ.get("MINHATELA_BINARY", "minhatela")
STORM_SECONDS = float(os.environ.get("MINHATELA_STORM_SECONDS", "60"))
# The sanitizers' allocator holds freed memory back on purpose, and unwinds the
# stack on every allocation (slowing a redraw to below 100 a second), so
# resident memory and the lowest tick rate are judged only in a normal build.
SANITIZED = "ASAN_OPTIONS" in os.environ
# How far the second half's peak of resident memory may exceed the first
# half's (readings taken at one window size, large blocks given back at once):
# a font cache entry or so, far below what memory that is never given back
# adds up to in a storm.
GROWTH_LIMIT_KIB = 1024


class ProgramInSession:
    """Starts the program in a session, its error output kept in a file."""

    def launch(self, session, variables=None):
        errors = open(os.path.join(session.runtime_dir, "errors-%d" % time.monotonic_ns()),
                      "w+")
        self.addCleanup(errors.close)
        process = session.start([BINARY], variables, stderr=errors)
        self.addCleanup(process.stop)
        window = session.find_window(process)
        controls.first_frame(window)
        return process, window, errors

    @staticmethod
    def error_output(errors):
        errors.flush()
        errors.seek(0)
        return errors.read()

    def assertTicking(self, window):
        before = controls.field_image(window)
        time.sleep(0.3)
        self.assertNotEqual(controls.field_image(window).tobytes(), before.tobytes(),
                            "the value no longer changes")


class StormTest(ProgramInSession, TraceChecks, unittest.TestCase):

    def test_storm(self):
        seed = int(os.environ.get("MINHATELA_STORM_SEED", random.randrange(1 << 32)))
        print("\nstorm seed %d (MINHATELA_STORM_SEED replays it)" % seed, flush=True)
        with XSession(SCREEN_SIZE) as session:
            process, window, errors = self.launch(session, ALLOCATOR)
            storm = Storm(session, process, window, seed)
            storm.run(STORM_SECONDS)
            print(storm.report(), flush=True)
            self.assertIsNone(process.popen.poll(), "the program ended in the storm")

            # The storm went up to full-screen sizes; back at a middle size,
            # the trace comes back to one steady rate within a few seconds.
            rate, plot = storm.rate_at((900, 560))
            print("ticks/s after the storm: %.1f" % rate, flush=True)
            self.assertLessEqual(rate, 115, "more ticks than one timer gives")
            if not SANITIZED:
                self.assertGreaterEqual(rate, 70)
            self.assertOneShape(plot)
            self.assertFreezesOnStop(window)

            if not SANITIZED:
                self.assertLessEqual(storm.second_half_growth(), GROWTH_LIMIT_KIB)
            window.request_close()
            self.assertEqual(process.wait(timeout=10), 0)
            self.assertEqual(self.error_output(errors), "")


class DesktopFaultsTest(ProgramInSession, TraceChecks, unittest.TestCase):

    def test_window_manager_restarted(self):
        with XSession() as session:
            _, window, _ = self.launch(session)
            controls.start_trace(window)
            session.start_window_manager(replace=True)
            wait_for(lambda: window.xwin.id in [w.xwin.id for w in session.managed_windows()]
                     and window.frame_geometry()[3] > window.geometry()[3], 10,
                     "the window managed again")
            self.assertTicking(window)

    def test_no_window_manager(self):
        with XSession(without_window_manager=True) as session:
            _, window, _ = self.launch(session)
            self.assertScrollsAndFreezes(window)

    def test_16_bit_colour(self):
        with XSession(depth=16) as session:
            _, window, _ = self.launch(session)
            self.assertStandsStill(window, controls.drawn_plot(window))
            self.assertScrollsAndFreezes(window)

    def assertEndsWithMessage(self, process, errors, message):
        """Ends within a second of its display server, non-zero, saying why."""
        started = time.monotonic()
        code = process.wait(timeout=5)
        self.assertLess(time.monotonic() - started, 1.0)
        self.assertNotEqual(code, 0)
        self.assertIn(message, self.error_output(errors))

    def test_x_server_gone(self):
        with XSession() as session:
            process, window, errors = self.launch(session)
            controls.start_trace(window)
            session.server.stop()
            self.assertEndsWithMessage(process, errors, "X11 connection broke")

    def test_wayland_compositor_gone(self):
        with XSession(without_window_manager=True) as session:
            weston = WestonSession(session).__enter__()
            process, window, errors = self.launch(weston)
            controls.start_trace(window)
            weston.process.stop()
            self.assertEndsWithMessage(process, errors, "Wayland connection broke")

    def test_signals_end_it_promptly(self):
        with XSession() as session:
            for sig in (signal.SIGTERM, signal.SIGINT):
                with self.subTest(signal=sig.name):
                    process, window, _ = self.launch(session)
                    controls.start_trace(window)
                    time.sleep(0.2)
                    os.kill(process.pid, sig)
                    self.assertEqual(process.wait(timeout=1), -sig)


if __name__ == "__main__":
    unittest.main(verbosity=2)
