"""The built program as a native Wayland client of weston, driven from outside."""

import os
import unittest

from harness.launcher import Program
from harness.westonsession import WestonSession
from harness.xsession import TITLE, XSession

APP_ID = os.environ.get("MINHATELA_APP_ID", "io.github.minhatela.MinhaTela")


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
            # Taller only where the layout's minimum demands it: then the plot
            # is at its own minimum height.
            width, height = window.geometry()[2:]
            self.assertEqual(width, 283)
            if height != 151:
                self.assertGreater(height, 151)
                self.assertEqual(program.plot.size[1], 100)


if __name__ == "__main__":
    unittest.main(verbosity=2)
