# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The accessibility bus (AT-SPI) of an XSession, so that the program
registers its accessible tree as it does on a desktop.

Its launcher registers on the session's own bus and marks the X root
window with the accessibility bus's address. A screen reader, when it
starts, tells the launcher that accessibility is on; unless told that none
runs yet, the bus here starts as if one had, as on a desktop where the
reader starts first.
"""

import os
import subprocess

from Xlib import X

from .processes import ProcessOwner, wait_for

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibilityBus(ProcessOwner):
    """A context manager that owns the accessibility bus and the registry it
    starts. address is that of the session bus it is found through.
    Without root_window_names_bus the root window's property is removed, as
    in a session whose bus launcher started before it could reach the
    display: programs find the bus only through the session bus, as on
    Wayland. Without reader_running accessibility stays off until
    set_status() turns it on."""

    def __init__(self, xsession, root_window_names_bus=True, reader_running=True):
        super().__init__()
        self.xsession = xsession
        self.root_window_names_bus = root_window_names_bus
        self.reader_running = reader_running
        self.address = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start(self):
        s = self.xsession
        self.address = s.bus_address
        self.own(s.start([BUS_LAUNCHER, "--launch-immediately"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        atom = s.display.intern_atom("AT_SPI_BUS")
        wait_for(lambda: s.root.get_full_property(atom, X.AnyPropertyType), 10,
                 "the accessibility bus")
        if not self.root_window_names_bus:
            s.root.delete_property(atom)
            s.display.sync()
        if self.reader_running:
            self.set_status("ScreenReaderEnabled", True)

    def set_status(self, name, value):
        """Sets a property of the launcher's org.a11y.Status, as a screen
        reader does: Orca 43 sets IsEnabled when it starts, others
        ScreenReaderEnabled."""
        subprocess.run(["dbus-send", "--session", "--type=method_call", "--print-reply",
                        "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:" + name, "variant:boolean:" + ("true" if value else "false")],
                       env=self.xsession.environment(), check=True,
                       stdout=subprocess.DEVNULL)

    def __exit__(self, *exc):
        self.end_registry()
        self.stop_processes()

    def environment(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address}

    def end_registry(self):
        """Ends the registry daemon that the bus started for this session: it
        leaves its parent, so it is found by the session's runtime folder in
        its environment, and ended by its process id."""
        marker = ("XDG_RUNTIME_DIR=%s" % self.xsession.runtime_dir).encode()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    if b"at-spi2-registryd" not in f.read():
                        continue
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if marker not in f.read().split(b"\0"):
                        continue
                os.kill(int(pid), 15)
            except (OSError, ProcessLookupError):
                pass
