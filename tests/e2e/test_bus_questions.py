# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Odd and hostile questions to every object the running program offers on
the accessibility bus: offsets, indexes, boundaries and coordinates out of
range, as any client on the bus may send them. The program must answer each
at once, keep answering, and write nothing to its error output."""

import itertools
import unittest

from harness import controls
from harness.a11ybus import AccessibilityBus
from harness.atspicalls import PREFIX, ROOT, Atspi, AtspiConnection, Gio, GLib
from harness.launcher import Program
from harness.xsession import XSession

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


if __name__ == "__main__":
    unittest.main(verbosity=2)
