# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's accessible objects called straight over the accessibility
bus, as any AT-SPI client can call them, with whatever arguments it likes:
no client library in between to check or cache them."""

import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

PREFIX = "org.a11y.atspi."
ROOT = "/org/a11y/atspi/accessible/root"


class CallTimeout(AssertionError):
    """The program did not answer a call in time."""


class AtspiConnection:
    """A connection to the accessibility bus of a session bus address, to one
    program, found by its process id; a context manager that closes it."""

    def __init__(self, session_bus_address, pid):
        session = Gio.DBusConnection.new_for_address_sync(
            session_bus_address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                    "GetAddress", None, GLib.VariantType("(s)"),
                                    Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        session.close_sync(None)
        self.address = address
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.name = self._name_of(pid)

    def _name_of(self, pid):
        names = self._bus_call("ListNames", None)[0]
        for name in names:
            if not name.startswith(":"):
                continue
            try:
                if self._bus_call("GetConnectionUnixProcessID",
                                  GLib.Variant("(s)", (name,)))[0] == pid:
                    return name
            except GLib.Error:
                pass
        raise AssertionError("process %d is not on the accessibility bus" % pid)

    def _bus_call(self, method, arguments):
        return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", method, arguments, None,
                                  Gio.DBusCallFlags.NONE, 5000, None).unpack()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.bus.close_sync(None)

    def call(self, path, interface, method, signature="", arguments=(), timeout=1.0):
        """The reply's values, or the GLib.Error of an error reply; raises
        CallTimeout when the program does not answer within timeout seconds."""
        parameters = GLib.Variant("(%s)" % signature, tuple(arguments)) if signature else None
        try:
            reply = self.bus.call_sync(self.name, path, interface, method, parameters, None,
                                       Gio.DBusCallFlags.NONE, int(timeout * 1000), None)
            # A reply without a body comes as none.
            return reply.unpack() if reply is not None else ()
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                raise CallTimeout("no answer within %.1f s to %s.%s%r on %s"
                              % (timeout, interface, method, tuple(arguments), path))
            return error

    def accessible(self, path, method, signature="", arguments=(), timeout=1.0):
        return self.call(path, PREFIX + "Accessible", method, signature, arguments, timeout)

    def prop(self, path, interface, name):
        reply = self.call(path, "org.freedesktop.DBus.Properties", "Get", "ss",
                          (PREFIX + interface, name))
        if isinstance(reply, GLib.Error):
            raise AssertionError("%s.%s of %s: %s" % (interface, name, path, reply.message))
        return reply[0]

    def objects(self):
        """(path, role, name, interfaces) of every accessible object, the
        application's root first; the role is an Atspi.Role, whose name
        varies between releases of AT-SPI."""
        found, paths = [], [ROOT]
        while paths:
            path = paths.pop(0)
            interfaces = [i[len(PREFIX):] for i in self.accessible(path, "GetInterfaces")[0]
                          if i.startswith(PREFIX)]
            found.append((path, Atspi.Role(self.accessible(path, "GetRole")[0]),
                          self.prop(path, "Accessible", "Name"), interfaces))
            paths.extend(child_path for _, child_path in self.accessible(path, "GetChildren")[0])
        return found


class ScreenReader:
    """A client that listens to the program's events as a screen reader does
    and answers each by asking about its source: its name, role and states
    and, for text, the text and the caret. A context manager that runs it in
    a thread of its own; .events lists (time, member, detail, path) of every
    event, .calls counts the questions asked."""

    EVENTS = ("object:text-changed", "object:text-caret-moved", "object:state-changed",
              "object:property-change", "object:children-changed", "focus:", "window:")

    def __init__(self, session_bus_address, pid):
        self.address = session_bus_address
        self.pid = pid
        self.events = []
        self.calls = 0
        self._stopped = threading.Event()
        self._ready = threading.Event()
        self._failure = None
        self._thread = threading.Thread(target=self._run, daemon=True)

    def __enter__(self):
        self._thread.start()
        self._ready.wait(10)
        if self._failure:
            raise self._failure
        return self

    def __exit__(self, *exc):
        self._stopped.set()
        self._thread.join(10)

    def field_text_changes(self, since=0.0):
        """Text changes of the value field from time since on: (time, kind, text)."""
        return [(t, detail, text) for t, member, detail, path, text in self.events
                if member == "TextChanged" and t >= since and path == self.field_path]

    def _run(self):
        context = GLib.MainContext()
        context.push_thread_default()
        try:
            with AtspiConnection(self.address, self.pid) as atspi:
                self.atspi = atspi
                self.field_path = next(path for path, role, name, _ in atspi.objects()
                                       if role == Atspi.Role.TEXT)
                self._register(atspi)
                atspi.bus.signal_subscribe(atspi.name, None, None, None, None,
                                           Gio.DBusSignalFlags.NONE, self._on_event)
                wake = GLib.timeout_source_new(20)
                wake.set_callback(lambda *_: True)
                wake.attach(context)
                self._ready.set()
                while not self._stopped.is_set():
                    context.iteration(True)
        except Exception as failure:  # reported by __enter__
            self._failure = failure
            self._ready.set()
        finally:
            context.pop_thread_default()

    def _register(self, atspi):
        """Tells the registry what it listens to, as AT-SPI clients do; the
        program sends only the events that someone listens to."""
        for event in self.EVENTS:
            # Newer registries take the properties to cache and the program too.
            for signature, arguments in (("sass", (event, [], "")), ("s", (event,))):
                try:
                    atspi.bus.call_sync(
                        "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                        "org.a11y.atspi.Registry", "RegisterEvent",
                        GLib.Variant("(%s)" % signature, arguments), None,
                        Gio.DBusCallFlags.NONE, 5000, None)
                    break
                except GLib.Error:
                    continue

    def _on_event(self, connection, sender, path, interface, member, parameters):
        detail = parameters[0] if parameters.n_children() else ""
        text = parameters[3] if member == "TextChanged" else None
        self.events.append((time.monotonic(), member, detail, path, text))
        try:
            self._ask(path, "Accessible", "Name")
            self.atspi.accessible(path, "GetRole", timeout=5)
            self.atspi.accessible(path, "GetState", timeout=5)
            self.calls += 2
            if member in ("TextChanged", "TextCaretMoved"):
                self.atspi.call(path, PREFIX + "Text", "GetText", "ii", (0, -1), timeout=5)
                self._ask(path, "Text", "CaretOffset")
                self.calls += 1
        except CallTimeout:
            pass

    def _ask(self, path, interface, name):
        self.atspi.call(path, "org.freedesktop.DBus.Properties", "Get", "ss",
                        (PREFIX + interface, name), timeout=5)
        self.calls += 1
