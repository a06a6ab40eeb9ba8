# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Seeded random calls over the accessibility bus, the trace running: every
method of every interface of every object, and the standard D-Bus ones, with
no arguments, too few, too many, wrong types and edge values
(harness.busfuzz). Each call must be answered, with a reply or an error,
within a second, and the program must answer the next question within a
second too; at the end its error output must be empty and it must close with
exit code 0."""

import time
import unittest

from harness import controls
from harness.a11ybus import AccessibilityBus
from harness.atspicalls import PREFIX, ROOT, AtspiConnection, CallTimeout
from harness.busfuzz import BusFuzzer
from harness.launcher import Program
from harness.xsession import XSession

SEED = 28
# The seeded calls after the sweep stop at whichever comes first: this many
# calls, or this many seconds, so that a slow build's run stays short; the
# sweep before them reaches every method in every build.
RANDOM_CALLS = 20000
RANDOM_SECONDS = 60


class BusFuzzTest(unittest.TestCase):

    def test_every_call_answered(self):
        with XSession() as session, AccessibilityBus(session) as bus, \
                Program(session, variables=bus.environment()) as program:
            controls.start_trace(program.window)
            with AtspiConnection(bus.address, program.pid) as atspi:
                fuzzer = BusFuzzer(atspi, SEED)
                start = self.start_button(atspi)
                memory_before = program.process.status_kib("VmRSS")
                swept = self.call_all(atspi, fuzzer.sweep(), start)
                calls = swept + self.call_all(atspi, fuzzer.random_calls(), start,
                                              RANDOM_CALLS, time.monotonic() + RANDOM_SECONDS)
                memory_after = program.process.status_kib("VmRSS")
                reached = {(m.interface, m.name) for m in fuzzer.methods}
            self.assertEqual(program.close(), 0)
        print("\n%d calls (%d in the sweep) to %d methods of %d objects, each answered "
              "within a second; resident memory %.1f MB before, %.1f MB after"
              % (calls, swept, len(reached), len(fuzzer.properties),
                 memory_before / 1024, memory_after / 1024))

    @staticmethod
    def start_button(atspi):
        return next(path for path, _, name, _ in atspi.objects() if name == "Inicia")

    def call_all(self, atspi, calls, start_button, most=None, deadline=None):
        """Makes the calls, up to most of them or until the deadline; after
        each, the program must still answer at once. An action may have
        stopped the trace: "Inicia" starts it again."""
        made = 0
        for method, kind, signature, arguments in calls:
            if most is not None and (made >= most or time.monotonic() > deadline):
                break
            try:
                atspi.call(method.path, method.interface, method.name, signature, arguments)
                atspi.accessible(ROOT, "GetRoleName")
            except CallTimeout as timeout:
                self.fail("%s, %s call: %s" % (method, kind, timeout))
            if method.name == "DoAction":
                atspi.call(start_button, PREFIX + "Action", "DoAction", "i", (0,))
            made += 1
        return made


if __name__ == "__main__":
    unittest.main(verbosity=2)
