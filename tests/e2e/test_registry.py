# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader finds the program through the AT-SPI registry, in a
session whose X root window names the accessibility bus and in one whose
does not, where programs find the bus through the session bus
(org.a11y.Bus)."""

import unittest

from gi.repository import Gio

from harness.a11ybus import AccessibilityBus
from harness.atspicalls import ROOT, AtspiConnection
from harness.launcher import Program
from harness.xsession import XSession, wait_for


def registered(atspi):
    """Whether the registry lists the program's application among its children."""
    children = atspi.bus.call_sync("org.a11y.atspi.Registry", ROOT, "org.a11y.atspi.Accessible",
                                   "GetChildren", None, None, Gio.DBusCallFlags.NONE, 5000,
                                   None).unpack()[0]
    return (atspi.name, ROOT) in children


class RegistryTest(unittest.TestCase):

    def test_registered(self):
        for root_window_names_bus in (True, False):
            with self.subTest(root_window_names_bus=root_window_names_bus):
                self.assertRegistered(root_window_names_bus)

    def assertRegistered(self, root_window_names_bus):
        with XSession() as session, \
                AccessibilityBus(session, root_window_names_bus) as bus, \
                Program(session, variables=bus.environment()) as program:
            with AtspiConnection(bus.address, program.pid) as atspi:
                wait_for(lambda: registered(atspi), 10, "the program in the registry")
            self.assertEqual(program.close(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
