# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's memory under many calls over the accessibility bus, printed,
not judged.

    bus_memory.py BINARY [CALLS]

Under Xvfb and Openbox, the trace running, CALLS (100 000 unless given)
seeded calls of the bus fuzz test (harness.busfuzz), then as many ordinary
ones: each method with arguments of the types it takes, and a tenth as many
ordinary ones whose every string is the fuzz test's longest (1 MiB). Prints
the program's resident memory every tenth of the calls and 3 s after the
last, in a program started afresh for each kind, and the same program's
memory over the same time with no client, so that growth from the calls
stands apart from the program's own.
"""

import sys
import time

from harness import controls
from harness.a11ybus import AccessibilityBus
from harness.atspicalls import ROOT, AtspiConnection
from harness.busfuzz import LONG_STRING, BusFuzzer
from harness.launcher import Program
from harness.xsession import XSession

SEED = 28


def ordinary(fuzzer):
    while True:
        method = fuzzer.random.choice(fuzzer.methods)
        _, signature, arguments = next(fuzzer.variants(method))
        yield signature, method, arguments


def long_strings(fuzzer):
    for signature, method, arguments in ordinary(fuzzer):
        yield signature, method, tuple(LONG_STRING if isinstance(a, str) else a
                                       for a in arguments)


def seeded(fuzzer):
    for method, _, signature, arguments in fuzzer.random_calls():
        yield signature, method, arguments


def run(binary, kind, calls):
    with XSession() as session, AccessibilityBus(session) as bus, \
            Program(session, variables=bus.environment(), binary=binary,
                    errors_expected=True) as program:
        controls.start_trace(program.window)
        time.sleep(1)
        readings = [program.process.status_kib("VmRSS")]
        started = time.monotonic()
        with AtspiConnection(bus.address, program.pid) as atspi:
            if kind is None:
                for _ in range(10):
                    time.sleep(calls / 10 / 1000)
                    readings.append(program.process.status_kib("VmRSS"))
            else:
                source = kind(BusFuzzer(atspi, SEED))
                for made in range(1, calls + 1):
                    signature, method, arguments = next(source)
                    atspi.call(method.path, method.interface, method.name, signature,
                               arguments, timeout=5)
                    if made % (calls // 10) == 0:
                        atspi.accessible(ROOT, "GetRoleName", timeout=5)
                        readings.append(program.process.status_kib("VmRSS"))
                seconds = time.monotonic() - started
                time.sleep(3)
                readings.append(program.process.status_kib("VmRSS"))
                return readings, seconds
        return readings, time.monotonic() - started


def main():
    binary = sys.argv[1]
    calls = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    for name, kind, made in (("seeded calls of the fuzz test", seeded, calls),
                             ("ordinary calls", ordinary, calls),
                             ("ordinary calls, every string 1 MiB", long_strings, calls // 10),
                             ("no client (a second for each 1 000 calls)", None, calls)):
        readings, seconds = run(binary, kind, made)
        print("%s, %d, %.0f s: resident MB %s" % (
            name, made, seconds, " ".join("%.1f" % (r / 1024) for r in readings)))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
