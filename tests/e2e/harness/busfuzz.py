# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Seeded random calls over the accessibility bus to every accessible object
of a running program: every method of every interface an object lists in
its introspection data, and of the standard D-Bus interfaces (Properties,
Introspectable, Peer), with no arguments, the right ones, one too many, one
too few, arguments of the wrong types, and edge values of every type.

A sweep first makes each of these calls once, in a fixed order, so that
every method is reached however slow the build; seeded random calls follow.
"""

import random
import xml.etree.ElementTree as ElementTree

from gi.repository import GLib

from .atspicalls import PREFIX

PROPERTIES = "org.freedesktop.DBus.Properties"
STANDARD = {
    PROPERTIES: {"Get": "ss", "Set": "ssv", "GetAll": "s"},
    "org.freedesktop.DBus.Introspectable": {"Introspect": ""},
    "org.freedesktop.DBus.Peer": {"Ping": "", "GetMachineId": ""},
}
# Paths under the program's objects where none is, and the prefix itself.
NO_OBJECTS = ("/org/a11y/atspi/accessible", "/org/a11y/atspi/accessible/1",
              "/org/a11y/atspi/accessible/4294967295", "/org/a11y/atspi/accessible/0x1",
              "/org/a11y/atspi/accessible/root/x")

INT32 = (0, 1, -1, 2 ** 31 - 1, -2 ** 31)
UINT32 = (0, 1, 7, 2 ** 31, 2 ** 32 - 1)
INT64 = (0, -1, 2 ** 63 - 1, -2 ** 63)
UINT64 = (0, 2 ** 64 - 1)
DOUBLES = (0.0, -1.5, float("nan"), float("inf"), -float("inf"), 1e308)
STRINGS = ("", "x", "org.a11y.atspi.Accessible", "Name", "\u00e7\u00e3o \U0001F600",
           "%s%n%x", "a" * 4096)
# Long strings come now and then: each is copied into the program's memory.
LONG_STRING = "\u00e9" * (1 << 19)
PATHS = ("/", "/org/a11y/atspi/accessible/root", "/org/a11y/atspi/null")
# Types swapped in for an argument's own.
WRONG_TYPES = ("s", "i", "u", "b", "d", "x", "t", "y", "n", "q", "o", "g", "v", "as", "ay",
               "a{sv}", "a{ss}", "(ii)", "(so)", "ai")


def complete_types(signature):
    """The complete types of a D-Bus signature, one by one."""
    types, at = [], 0
    while at < len(signature):
        end = at
        while signature[end] == "a":
            end += 1
        if signature[end] in "({":
            depth = 0
            while True:
                depth += {"(": 1, "{": 1, ")": -1, "}": -1}.get(signature[end], 0)
                end += 1
                if depth == 0:
                    break
        else:
            end += 1
        types.append(signature[at:end])
        at = end
    return types


class Method:
    """A method of an interface of an object, and the types it takes."""

    def __init__(self, path, interface, name, signature):
        self.path = path
        self.interface = interface
        self.name = name
        self.signature = signature

    def __repr__(self):
        return "%s.%s(%s) on %s" % (self.interface, self.name, self.signature, self.path)


def methods_of(atspi, path):
    """Every method the object at path lists, and the standard ones."""
    data = atspi.call(path, "org.freedesktop.DBus.Introspectable", "Introspect")[0]
    found = []
    for interface in ElementTree.fromstring(data).iter("interface"):
        name = interface.get("name")
        if name in STANDARD:
            continue
        for method in interface.iter("method"):
            signature = "".join(arg.get("type") for arg in method.iter("arg")
                                if arg.get("direction", "in") == "in")
            found.append(Method(path, name, method.get("name"), signature))
    for name, members in STANDARD.items():
        found.extend(Method(path, name, member, signature)
                     for member, signature in members.items())
    return found


def interfaces_and_properties(atspi, path):
    """{interface: [(property, type)]} of the object at path."""
    data = atspi.call(path, "org.freedesktop.DBus.Introspectable", "Introspect")[0]
    return {interface.get("name"): [(p.get("name"), p.get("type"))
                                    for p in interface.iter("property")]
            for interface in ElementTree.fromstring(data).iter("interface")}


class BusFuzzer:
    """Calls for the objects of an AtspiConnection, from a seed."""

    def __init__(self, atspi, seed):
        self.random = random.Random(seed)
        self.methods = []
        self.properties = {}
        for path, _, _, _ in atspi.objects():
            self.methods.extend(methods_of(atspi, path))
            self.properties[path] = interfaces_and_properties(atspi, path)
        for path in NO_OBJECTS:
            self.methods.extend(Method(path, name, member, signature)
                                for name, members in STANDARD.items()
                                for member, signature in members.items())
            self.methods.append(Method(path, PREFIX + "Accessible", "GetRole", ""))

    # Values

    def value(self, type_):
        """A value of a complete D-Bus type, as GLib.Variant takes it."""
        pick = self.random.choice
        if type_ in ("i", "n", "h"):
            return pick(INT32) if type_ == "i" else pick((0, -1, 32767, -32768))
        if type_ in ("u", "q", "y"):
            return pick(UINT32) if type_ == "u" else pick((0, 1, 255))
        if type_ == "x":
            return pick(INT64)
        if type_ == "t":
            return pick(UINT64)
        if type_ == "d":
            return pick(DOUBLES)
        if type_ == "b":
            return pick((False, True))
        if type_ == "s":
            return LONG_STRING if self.random.random() < 0.01 else pick(STRINGS)
        if type_ == "o":
            return pick(PATHS)
        if type_ == "g":
            # Not the empty signature: Qt's D-Bus module takes it for an
            # invalid one and says so on the error output, for each one it
            # reads, before the program sees the call.
            return pick(("i", "a{sv}", "(so)"))
        if type_ == "v":
            inner = pick(("i", "s", "b", "u", "(so)", "as", "v", "d"))
            return GLib.Variant(inner, self.value(inner))
        if type_.startswith("a{"):
            key, item = complete_types(type_[2:-1])
            return {self.value(key): self.value(item) for _ in range(self.random.randrange(3))}
        if type_.startswith("a"):
            if type_ == "ay":
                return bytes(self.random.randrange(256) for _ in range(self.random.randrange(9)))
            return [self.value(type_[1:]) for _ in range(self.random.randrange(4))]
        if type_.startswith("("):
            return tuple(self.value(t) for t in complete_types(type_[1:-1]))
        raise ValueError("no values of type " + type_)

    def arguments(self, types):
        return "".join(types), tuple(self.value(t) for t in types)

    def property_arguments(self, method):
        """Names that the object has and that it has not, for the
        properties interface's methods."""
        known = self.properties.get(method.path, {})
        interfaces = list(known) + ["", PREFIX + "Nothing", PROPERTIES]
        interface = self.random.choice(interfaces)
        names = [name for name, _ in known.get(interface, [])]
        name = self.random.choice(names + ["", "Nothing", "Name"])
        types = dict(known.get(interface, []))
        if method.name == "GetAll":
            return "s", (interface,)
        if method.name == "Get":
            return "ss", (interface, name)
        type_ = types.get(name) if name in types and self.random.random() < 0.5 else \
            self.random.choice(WRONG_TYPES)
        return "ssv", (interface, name, GLib.Variant(type_, self.value(type_)))

    # Calls

    def variants(self, method):
        """(kind, signature, arguments) of each kind of call to a method."""
        types = complete_types(method.signature)
        if method.interface == PROPERTIES and method.name in STANDARD[PROPERTIES]:
            yield ("right",) + self.property_arguments(method)
        else:
            yield ("right",) + self.arguments(types)
        if types:
            yield "none", "", ()
            yield ("too few",) + self.arguments(types[:-1])
            at = self.random.randrange(len(types))
            wrong = self.random.choice([t for t in WRONG_TYPES if t != types[at]])
            yield ("wrong type",) + self.arguments(types[:at] + [wrong] + types[at + 1:])
        yield ("too many",) + self.arguments(types + [self.random.choice(WRONG_TYPES)])

    def sweep(self):
        """Every kind of call to every method, once."""
        for method in self.methods:
            for kind, signature, arguments in self.variants(method):
                yield method, kind, signature, arguments

    def random_calls(self):
        """Calls without end: a random method, a random kind of call."""
        while True:
            method = self.random.choice(self.methods)
            kind, signature, arguments = self.random.choice(list(self.variants(method)))
            yield method, kind, signature, arguments
