# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader finds the program through the AT-SPI registry, in a
session whose X root window names the accessibility bus and in one whose
does not, where programs find the bus through the session bus
(org.a11y.Bus), as on Wayland; whether the reader started before the
program or after it."""

import contextlib
import time
import unittest

from gi.repository import Gio, GLib

from harness import controls
from harness.a11ybus import AccessibilityBus
from harness.atspicalls import ROOT, AtspiConnection
from harness.launcher import Program
from harness.westonsession import WestonSession
from harness.xsession import XSession, wait_for

# Seconds: a reader that starts expects to find the programs that run.
FOUND_WITHIN = 1.0
SESSIONS = (("X11, the root window naming the bus", False, True),
            ("X11, the bus found through the session bus", False, False),
            ("Wayland", True, False))


def registered(atspi):
    """Whether the registry lists the program's application among its children."""
    children = atspi.bus.call_sync("org.a11y.atspi.Registry", ROOT, "org.a11y.atspi.Accessible",
                                   "GetChildren", None, None, Gio.DBusCallFlags.NONE, 5000,
                                   None).unpack()[0]
    return (atspi.name, ROOT) in children


def found_by_a_reader(bus, pid):
    """Whether a reader that looks now finds the program: on the bus, and in
    the registry."""
    try:
        with AtspiConnection(bus.address, pid) as atspi:
            return registered(atspi)
    except (AssertionError, GLib.Error):
        return False


@contextlib.contextmanager
def session_of_kind(wayland, root_window_names_bus, reader_running):
    """The bus and a session to start the program in: the X session itself,
    or a Wayland compositor in it."""
    with XSession(without_window_manager=wayland) as xsession, \
            AccessibilityBus(xsession, root_window_names_bus, reader_running) as bus:
        if not wayland:
            yield xsession, bus
            return
        with WestonSession(xsession) as weston:
            yield weston, bus


class RegistryTest(unittest.TestCase):

    def test_registered(self):
        for name, wayland, root_window_names_bus in SESSIONS:
            with self.subTest(name), \
                    session_of_kind(wayland, root_window_names_bus, True) as (session, bus), \
                    Program(session, variables=bus.environment()) as program:
                with AtspiConnection(bus.address, program.pid) as atspi:
                    wait_for(lambda: registered(atspi), 10, "the program in the registry")
                self.assertEqual(program.close(), 0)

    def test_registered_when_a_reader_starts_later(self):
        """Accessibility off when the program starts, as on a desktop where no
        reader runs yet; then a reader starts, stops and starts again, as Orca
        does, the trace running meanwhile."""
        for name, wayland, root_window_names_bus in SESSIONS:
            with self.subTest(name), \
                    session_of_kind(wayland, root_window_names_bus, False) as (session, bus), \
                    Program(session, variables=bus.environment()) as program:
                controls.start_trace(program.window)
                for turn in ("the reader started", "the reader started again"):
                    bus.set_status("IsEnabled", True)
                    started = time.monotonic()
                    wait_for(lambda: found_by_a_reader(bus, program.pid), 10,
                             "the program in the registry once " + turn)
                    self.assertLess(time.monotonic() - started, FOUND_WITHIN, turn)
                    bus.set_status("IsEnabled", False)
                self.assertEqual(program.close(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
