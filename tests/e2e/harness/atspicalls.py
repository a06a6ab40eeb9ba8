"""The program's accessible objects called straight over the accessibility
bus, as any AT-SPI client can call them, with whatever arguments it likes:
no client library in between to check or cache them."""

from gi.repository import Gio, GLib

PREFIX = "org.a11y.atspi."
ROOT = "/org/a11y/atspi/accessible/root"


class Timeout(AssertionError):
    pass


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
        Timeout when the program does not answer within timeout seconds."""
        parameters = GLib.Variant("(%s)" % signature, tuple(arguments)) if signature else None
        try:
            return self.bus.call_sync(self.name, path, interface, method, parameters, None,
                                      Gio.DBusCallFlags.NONE, int(timeout * 1000),
                                      None).unpack()
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                raise Timeout("no answer within %.1f s to %s.%s%r on %s"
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
        """(path, role name, name, interfaces) of every accessible object, the
        application's root first."""
        found, paths = [], [ROOT]
        while paths:
            path = paths.pop(0)
            interfaces = [i[len(PREFIX):] for i in self.accessible(path, "GetInterfaces")[0]
                          if i.startswith(PREFIX)]
            found.append((path, self.accessible(path, "GetRoleName")[0],
                          self.prop(path, "Accessible", "Name"), interfaces))
            paths.extend(child_path for _, child_path in self.accessible(path, "GetChildren")[0])
        return found
