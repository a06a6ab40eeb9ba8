# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader costs the running program, printed, not judged.

    accessibility_cost.py BINARY

Under Xvfb and Openbox, the trace running: the program's CPU use at the
default size with no accessibility bus; its CPU use, memory and messages a
second on the accessibility bus over a minute with the bus there and no
reader yet, accessibility off; then at the default size, 1920 x 1080
and 3840 x 2160, on an accessibility bus, without and with a client that
answers every event as a screen reader does (harness.atspicalls.ScreenReader):
the program's CPU use, the value field's text changes a second, the questions
a second the client asks the program, and how long a question about the
focused control ("Inicia", just pressed) waits for its answer meanwhile: what
decides whether a screen reader keeps up.
"""

import statistics
import subprocess
import sys
import time

from harness.a11ybus import AccessibilityBus
from harness.atspicalls import PREFIX, AtspiConnection, CallTimeout, ScreenReader
from harness.launcher import running
from harness.xsession import XSession

# Room for a 3840 x 2160 client area and the window manager's frame.
SCREEN_SIZE = (3900, 2240)
SIZES = (("default size", ()), ("1920 x 1080", ("-geometry", "1920x1080")),
         ("3840 x 2160", ("-geometry", "3840x2160")))

SECONDS = 10
# The reader listens this long before anything is measured: long enough for
# a program or a reader that cannot keep up to fall behind.
SETTLE_SECONDS = 20
QUERIES = 100
# AT-SPI's state bit for "focused".
FOCUSED = 12


def focused_control(atspi):
    for path, _, _, _ in atspi.objects():
        states = atspi.accessible(path, "GetState")[0]
        if states[FOCUSED // 32] & (1 << FOCUSED % 32):
            return path
    return None


def query_times(atspi):
    """Milliseconds per answer to the focused control's extents, asked every
    20 ms, each answered by the program itself over the bus; 30 s stands for
    no answer within 30 s."""
    control = focused_control(atspi)
    times = []
    for _ in range(QUERIES):
        asked = time.monotonic()
        try:
            atspi.call(control, PREFIX + "Component", "GetExtents", "u", (0,), timeout=30)
        except CallTimeout:
            pass
        times.append(1000 * (time.monotonic() - asked))
        time.sleep(0.02)
    return sorted(times)


def measure(session, bus, binary, size_name, arguments):
    with running(session, arguments, bus.environment(), binary) as program:
        alone = program.process.cpu_over(SECONDS)
        with ScreenReader(bus.address, program.pid) as reader:
            time.sleep(SETTLE_SECONDS)
            since, calls = time.monotonic(), reader.calls
            cpu = program.process.cpu_over(SECONDS)
            changes = len(reader.field_text_changes(since)) / SECONDS
            call_rate = (reader.calls - calls) / SECONDS
            with AtspiConnection(bus.address, program.pid) as atspi:
                times = query_times(atspi)
        output = program.error_output()
    print("%s: CPU %.0f %% of a core without a reader, %.0f %% with one (%.2f times); "
          "%.1f text changes a second from the value field, %.0f questions a second "
          "from the reader; the focused control's extents answered in %.1f ms (median), "
          "%.1f ms (95th percentile), %.1f ms at most"
          % (size_name, 100 * alone, 100 * cpu, cpu / alone, changes, call_rate,
             statistics.median(times), times[len(times) * 95 // 100], times[-1]))
    if output:
        print("  the program's error output: %d lines, such as %r"
              % (len(output.splitlines()), output.splitlines()[0]))


def messages_sent(bus, pid, seconds):
    """Messages that the program sends on the accessibility bus in the given
    seconds, as a monitor of the bus sees them."""
    with AtspiConnection(bus.address, pid) as atspi:
        name, address = atspi.name, atspi.address
    monitor = subprocess.Popen(["dbus-monitor", "--address", address, "--profile"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    time.sleep(seconds)
    monitor.terminate()
    output, _ = monitor.communicate()
    return sum(1 for line in output.splitlines() if "\t%s\t" % name in line)


def without_reader(binary):
    """The bus there, found through the session bus alone, and no reader yet."""
    seconds = 60
    with XSession(SCREEN_SIZE) as session, \
            AccessibilityBus(session, root_window_names_bus=False, reader_running=False) as bus, \
            running(session, (), bus.environment(), binary) as program:
        cpu = program.process.cpu_over(seconds)
        rss = program.process.status_kib("VmRSS") / 1024
        try:
            sent = "%.2f messages a second on the accessibility bus" % (
                messages_sent(bus, program.pid, 30) / 30)
        except AssertionError:
            sent = "not on the accessibility bus"
    print("accessibility bus, no reader yet, default size: CPU %.1f %% of a core over %d s, "
          "%.1f MB resident, %s" % (100 * cpu, seconds, rss, sent))


def main(binary):
    without_reader(binary)
    with XSession(SCREEN_SIZE) as session:
        with running(session, binary=binary) as program:
            print("no accessibility bus, default size: CPU %.0f %% of a core"
                  % (100 * program.process.cpu_over(SECONDS)))
        with AccessibilityBus(session) as bus:
            for size_name, arguments in SIZES:
                measure(session, bus, binary, size_name, arguments)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
