# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Odd and hostile questions to every object the running program offers on
the accessibility bus: offsets, indexes, boundaries and coordinates out of
range, as any client on the bus may send them. The program must answer each
at once, keep answering, and write nothing to its error output."""

import itertools
import os
import unittest
import warnings

from harness import controls
from harness.a11ybus import AccessibilityBus
from harness.atspicalls import PREFIX, ROOT, Atspi, AtspiConnection, Gio, GLib
from harness.busfuzz import complete_types, interfaces_and_properties, methods_of
from harness.launcher import Program
from harness.processes import wait_for
from harness.xsession import XSession

# pyatspi calls parts of the AT-SPI library that are deprecated, not gone.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")

INT_MAX = 2 ** 31 - 1
INT_MIN = -2 ** 31
UINT_MAX = 2 ** 32 - 1
# AT-SPI's boundary types and granularities, and two that are none.
BOUNDARIES = list(range(7)) + [7, UINT_MAX]
GRANULARITIES = list(range(5)) + [5, UINT_MAX]
# Screen, window and parent coordinates, and two kinds that are none.
COORDINATES = [0, 1, 2, 3, UINT_MAX]
POINTS = [(0, 0), (-1, -1), (INT_MAX, INT_MAX), (INT_MIN, INT_MIN), (40, 12)]


def indexes(count):
    return [-1, count, count + 1, INT_MAX, INT_MIN]


def offsets(length):
    return sorted({-1, 0, max(length - 1, 0), length, length + 1, INT_MAX, INT_MIN})


def accessible_questions(bus, path):
    count = bus.prop(path, "Accessible", "ChildCount")
    yield "Accessible", "GetChildAtIndex", "i", [(i,) for i in indexes(count)]
    for method in ("GetChildren", "GetIndexInParent", "GetRelationSet", "GetRole",
                   "GetRoleName", "GetLocalizedRoleName", "GetState", "GetAttributes",
                   "GetApplication", "GetInterfaces"):
        yield "Accessible", method, "", [()]


def component_questions(bus, path):
    yield "Component", "Contains", "iiu", [p + (c,) for p in POINTS for c in COORDINATES]
    yield "Component", "GetAccessibleAtPoint", "iiu", [p + (c,) for p in POINTS
                                                       for c in COORDINATES]
    for method in ("GetExtents", "GetPosition"):
        yield "Component", method, "u", [(c,) for c in COORDINATES]
    for method in ("GetSize", "GetLayer", "GetMDIZOrder", "GetAlpha"):
        yield "Component", method, "", [()]
    yield "Component", "SetExtents", "iiiiu", [(INT_MIN, INT_MIN, INT_MAX, INT_MAX, UINT_MAX)]
    yield "Component", "SetPosition", "iiu", [(INT_MAX, INT_MIN, UINT_MAX)]
    yield "Component", "SetSize", "ii", [(-1, -1), (INT_MAX, INT_MAX)]
    yield "Component", "ScrollTo", "u", [(UINT_MAX,)]


def action_questions(bus, path):
    count = bus.prop(path, "Action", "NActions")
    for method in ("GetName", "GetLocalizedName", "GetDescription", "GetKeyBinding",
                   "DoAction"):
        yield "Action", method, "i", [(i,) for i in indexes(count)]
    yield "Action", "GetActions", "", [()]


def text_questions(bus, path):
    every = offsets(bus.prop(path, "Text", "CharacterCount"))
    pairs = list(itertools.product(every, every))
    for method in ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"):
        yield "Text", method, "iu", [(o, b) for o in every for b in BOUNDARIES]
    yield "Text", "GetStringAtOffset", "iu", [(o, g) for o in every for g in GRANULARITIES]
    yield "Text", "GetText", "ii", pairs
    yield "Text", "GetRangeExtents", "iiu", [p + (c,) for p in pairs for c in COORDINATES]
    yield "Text", "GetCharacterAtOffset", "i", [(o,) for o in every]
    yield "Text", "GetCharacterExtents", "iu", [(o, c) for o in every for c in COORDINATES]
    yield "Text", "GetAttributes", "i", [(o,) for o in every]
    yield "Text", "GetAttributeRun", "ib", [(o, d) for o in every for d in (False, True)]
    yield "Text", "GetAttributeValue", "is", [(o, "font-size") for o in every]
    yield "Text", "GetOffsetAtPoint", "iiu", [p + (c,) for p in POINTS for c in COORDINATES]
    yield "Text", "GetSelection", "i", [(i,) for i in indexes(0)]
    yield "Text", "RemoveSelection", "i", [(i,) for i in indexes(0)]
    yield "Text", "AddSelection", "ii", pairs
    yield "Text", "SetSelection", "iii", [(i,) + p for i in (-1, 0, 1) for p in pairs]
    yield "Text", "SetCaretOffset", "i", [(o,) for o in every]
    yield "Text", "ScrollSubstringTo", "iiu", [p + (UINT_MAX,) for p in pairs]
    yield "Text", "GetBoundedRanges", "iiiiuuu", [(INT_MIN, INT_MIN, INT_MAX, INT_MAX,
                                                    UINT_MAX, UINT_MAX, UINT_MAX)]
    for method in ("GetNSelections", "GetDefaultAttributes", "GetDefaultAttributeSet"):
        yield "Text", method, "", [()]


# What a client is told for a method or object that is not there.
NOT_SERVED = ("org.freedesktop.DBus.Error.UnknownObject",
              "org.freedesktop.DBus.Error.UnknownInterface",
              "org.freedesktop.DBus.Error.UnknownMethod",
              "org.freedesktop.DBus.Error.UnknownProperty")


def plain_value(type_):
    """The plainest value of a complete D-Bus type: zero, empty, false."""
    if type_ in "iuxtnqyh":
        return 0
    if type_ == "d":
        return 0.0
    if type_ == "b":
        return False
    if type_ in "sg":
        return "i" if type_ == "g" else ""
    if type_ == "o":
        return "/"
    if type_ == "v":
        return GLib.Variant("i", 0)
    if type_.startswith("a"):
        return {} if type_.startswith("a{") else []
    return tuple(plain_value(t) for t in complete_types(type_[1:-1]))


def error_name(reply):
    if not isinstance(reply, GLib.Error):
        return None
    return Gio.DBusError.get_remote_error(reply) or reply.message


QUESTIONS = {
    "Accessible": accessible_questions,
    "Component": component_questions,
    "Action": action_questions,
    "Text": text_questions,
}


class BusQuestionsTest(unittest.TestCase):

    def test_every_object_answers_every_question(self):
        with XSession() as session, AccessibilityBus(session) as bus, \
                Program(session, variables=bus.environment()) as program:
            controls.start_trace(program.window)
            with AtspiConnection(bus.address, program.pid) as atspi:
                asked, objects = self.ask_everything(atspi)
            self.assertEqual(program.close(), 0)
        print("\n%d questions to %d objects (%s), each answered within a second"
              % (asked, len(objects),
                 ", ".join(sorted({role.value_nick for _, role, _, _ in objects}))))

    def test_proxies_fill_their_caches(self):
        """A D-Bus proxy made with default flags asks for every property of
        its interface at once (GetAll), as a GLib client's does: for every
        object and interface, the proxy's cache holds what Get answers."""
        with XSession() as session, AccessibilityBus(session) as bus, \
                Program(session, variables=bus.environment()) as program:
            controls.start_trace(program.window)
            with AtspiConnection(bus.address, program.pid) as atspi:
                for path, _, name, interfaces in atspi.objects():
                    for interface in interfaces:
                        proxy = Gio.DBusProxy.new_sync(
                            atspi.bus, Gio.DBusProxyFlags.NONE, None, atspi.name, path,
                            PREFIX + interface, None)
                        cached = proxy.get_cached_property_names() or []
                        if interface == "Accessible":
                            self.assertEqual(proxy.get_cached_property("Name").unpack(), name)
                        # The text's length and caret follow the running value.
                        for property_name in cached if interface != "Text" else ():
                            self.assertEqual(proxy.get_cached_property(property_name).unpack(),
                                             atspi.prop(path, interface, property_name),
                                             property_name)
                    atspi.accessible(ROOT, "GetRoleName")
                # The one property that can be set: the registry sets it.
                answer = atspi.call(ROOT, "org.freedesktop.DBus.Properties", "Set", "ssv",
                                    (PREFIX + "Application", "Id", GLib.Variant("i", 12)))
                self.assertEqual(answer, ())
                self.assertEqual(atspi.prop(ROOT, "Application", "Id"), 12)
            self.assertEqual(program.close(), 0)

    def test_every_listed_method_served(self):
        """Every method and property that an object lists in its
        introspection data, asked with the plainest arguments of its types,
        is answered as served: no "no such object", method, interface or
        property. The interfaces the object names to clients are those it
        lists, an object that lists actions has some, and an action index
        past them is refused as an invalid argument."""
        with XSession() as session, AccessibilityBus(session) as bus, \
                Program(session, variables=bus.environment()) as program:
            with AtspiConnection(bus.address, program.pid) as atspi:
                served = self.ask_listed(atspi)
            self.assertEqual(program.close(), 0)
        print("\n%d listed methods and properties, each served" % served)

    def ask_listed(self, atspi):
        served = 0
        for path, role, _, interfaces in atspi.objects():
            listed = interfaces_and_properties(atspi, path)
            self.assertEqual(sorted(interfaces),
                             sorted(i[len(PREFIX):] for i in listed if i.startswith(PREFIX)),
                             path)
            for method in methods_of(atspi, path):
                types = complete_types(method.signature)
                if method.interface == "org.freedesktop.DBus.Properties":
                    continue
                reply = atspi.call(path, method.interface, method.name, method.signature,
                                   tuple(plain_value(t) for t in types))
                self.assertNotIn(error_name(reply), NOT_SERVED, "%s %s" % (method, role))
                served += 1
            for interface, properties in listed.items():
                for name, _ in properties:
                    atspi.prop(path, interface[len(PREFIX):], name)
                    served += 1
            if "Action" in interfaces:
                count = atspi.prop(path, "Action", "NActions")
                self.assertGreater(count, 0, "%s lists actions, has none" % role)
                for method in ("GetName", "GetDescription", "GetKeyBinding", "DoAction"):
                    reply = atspi.call(path, PREFIX + "Action", method, "i", (count,))
                    self.assertEqual(error_name(reply),
                                     "org.freedesktop.DBus.Error.InvalidArgs", method)
        return served

    def ask_everything(self, atspi):
        objects = atspi.objects()
        roles = {role for _, role, _, _ in objects}
        self.assertTrue({Atspi.Role.FRAME, Atspi.Role.CHART, Atspi.Role.PUSH_BUTTON,
                         Atspi.Role.TEXT} <= roles, roles)
        asked = 0
        for path, _, _, interfaces in objects:
            for interface in interfaces:
                for _, method, signature, cases in QUESTIONS.get(
                        interface, lambda *_: ())(atspi, path):
                    for arguments in cases:
                        # An error is an answer; no answer within a second
                        # fails, and so does the next question, which shows
                        # that the program still answers at once.
                        atspi.call(path, "org.a11y.atspi." + interface, method,
                                   signature, arguments)
                        atspi.accessible(ROOT, "GetRoleName")
                        asked += 1
        return asked, objects


class ValidatorTest(unittest.TestCase):
    """What Accerciser's validator checks, through pyatspi as it does."""

    def test_actionable_objects_interactive(self):
        """Every object that offers actions (its queryAction succeeds) can be
        focused or selected; the others refuse queryAction."""
        with XSession() as session, AccessibilityBus(session) as bus:
            # pyatspi finds the bus through these, once, when first imported.
            os.environ.update(bus.environment(), DISPLAY=session.name)
            import pyatspi
            with Program(session, variables=bus.environment()) as program:
                application = wait_for(lambda: self.application(pyatspi, program.pid), 10,
                                       "the program on the accessibility bus")
                actionable, refusing = self.check_actionable(pyatspi, application)
                self.assertEqual(program.close(), 0)
        self.assertGreater(actionable, 0)
        self.assertGreater(refusing, 0)
        print("\n%d objects with actions, each focusable or selectable; %d without"
              % (actionable, refusing))

    @staticmethod
    def application(pyatspi, pid):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == pid \
                    and application.childCount:
                return application
        return None

    def check_actionable(self, pyatspi, application):
        actionable = refusing = 0
        objects = [application]
        while objects:
            accessible = objects.pop()
            objects.extend(accessible)
            try:
                accessible.queryAction()
            except NotImplementedError:
                refusing += 1
                continue
            states = accessible.getState()
            self.assertTrue(states.contains(pyatspi.STATE_FOCUSABLE)
                            or states.contains(pyatspi.STATE_SELECTABLE),
                            "actionable %s is not focusable or selectable"
                            % accessible.getLocalizedRoleName())
            actionable += 1
        return actionable, refusing


if __name__ == "__main__":
    unittest.main(verbosity=2)
