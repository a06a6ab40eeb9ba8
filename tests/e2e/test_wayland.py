"""The built program as a native Wayland client of weston, driven from outside."""

import os
import unittest

import controls
from tracechecks import TraceChecks
from westonsession import WestonSession
from xsession import TITLE, XSession

BINARY = os.environ.get("MINHATELA_BINARY", "minhatela")
APP_ID = os.environ.get("MINHATELA_APP_ID", "io.github.minhatela.MinhaTela")


class WaylandTest(TraceChecks, unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.xsession = XSession(without_window_manager=True).__enter__()
        try:
            cls.weston = WestonSession(cls.xsession).__enter__()
        except BaseException:
            cls.xsession.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.xsession.close()

    def launch(self):
        process = self.weston.start([BINARY])
        self.addCleanup(process.stop)
        window = self.weston.find_window(process)
        plot = controls.first_frame(window)
        return process, window, plot

    def test_title_app_id_and_size(self):
        _, window, plot = self.launch()
        self.assertEqual(window.title(), TITLE)
        self.assertEqual(window.app_id(), APP_ID)
        # Taller only where the layout's minimum demands it: then the plot is
        # at its own minimum height.
        width, height = window.geometry()[2:]
        self.assertEqual(width, 283)
        if height != 151:
            self.assertGreater(height, 151)
            self.assertEqual(plot.size[1], 100)

    def test_flat_line_then_start_and_stop(self):
        _, window, plot = self.launch()
        self.assertStandsStill(window, plot)
        self.assertScrollsAndFreezes(window)

    def test_close_button_ends_with_exit_code_zero(self):
        process, window, _ = self.launch()
        controls.start_trace(window)
        window.click_close_button()
        self.assertEqual(process.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
