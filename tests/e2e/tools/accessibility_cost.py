"""What accessibility costs the running program, printed, not judged.

    accessibility_cost.py BINARY

Under Xvfb and Openbox, trace running at the default size, the program's CPU
use over a few seconds: with no accessibility bus, with one (the program
registered on it, nobody listening), and with a client listening to the
value field's text changes, as a screen reader does; and how many such events
a second the client receives. Last, at the default size, 1920 x 1080 and
3840 x 2160,
how long a client waits for the answer to a question about the focused
control ("Inicia", just pressed) once the trace has run for 30 seconds: what
decides whether a screen reader keeps up.
"""

import contextlib
import os
import statistics
import sys
import threading
import time

from harness import controls
from harness.a11ybus import AccessibilityBus
from harness.launcher import Program
from harness.xsession import Timeout, XSession, wait_for

# Room for a 3840 x 2160 client area and the window manager's frame.
SCREEN_SIZE = (3900, 2240)

SECONDS = 5
QUERIES = 200
# The questions are asked once the trace has run this long: long enough for a
# redraw that cannot keep up to have slowed the program down.
SETTLE_SECONDS = 30


@contextlib.contextmanager
def running(session, binary, variables=None, arguments=()):
    """The program, its trace running for a second already."""
    with Program(session, arguments, variables, binary=binary, first_frame="drawn") as program:
        controls.start_trace(program.window)
        time.sleep(1)
        yield program


def focused_control(pyatspi, pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return pyatspi.findDescendant(
                app, lambda a: a.getState().contains(pyatspi.STATE_FOCUSED))
    return None


def query_times(pyatspi, pid):
    """Milliseconds per answer to the focused control's extents, asked every
    20 ms: an answer the program itself gives, over the bus, each time; or
    None when the program does not even say within 10 s which control has
    the focus."""
    try:
        control = wait_for(lambda: focused_control(pyatspi, pid), 10, "the focused control")
    except Timeout:
        return None
    times = []
    for _ in range(QUERIES):
        asked = time.monotonic()
        control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        times.append(1000 * (time.monotonic() - asked))
        time.sleep(0.02)
    return sorted(times)


def main(binary):
    with XSession(SCREEN_SIZE) as session:
        with running(session, binary) as program:
            print("no accessibility bus: CPU %.1f %% of one core"
                  % (100 * program.process.cpu_over(SECONDS)))

        with AccessibilityBus(session) as bus:
            with running(session, binary, bus.environment()) as program:
                print("accessibility bus, nobody listening: CPU %.1f %% of one core"
                      % (100 * program.process.cpu_over(SECONDS)))

                os.environ.update(bus.environment(), DISPLAY=session.name)
                import pyatspi
                events = []
                pyatspi.Registry.registerEventListener(events.append, "object:text-changed")
                listener = threading.Thread(target=pyatspi.Registry.start, daemon=True)
                listener.start()
                time.sleep(1)
                events.clear()
                cpu = program.process.cpu_over(SECONDS)
                count = len(events)
                pyatspi.Registry.stop()
                print("a client listening to text changes: CPU %.1f %% of one core, "
                      "%.0f events a second" % (100 * cpu, count / SECONDS))

            for size_name, arguments in (("default size", ()),
                                         ("1920 x 1080", ("-geometry", "1920x1080")),
                                         ("3840 x 2160", ("-geometry", "3840x2160"))):
                with running(session, binary, bus.environment(), arguments) as program:
                    time.sleep(SETTLE_SECONDS)
                    times = query_times(pyatspi, program.pid)
                if times is None:
                    print("%s, trace running: no answer within 10 s to which control has "
                          "the focus" % size_name)
                    continue
                print("%s, trace running: a question about the focused control answered in "
                      "%.1f ms (median), %.1f ms (95th percentile), %.1f ms at most"
                      % (size_name, statistics.median(times), times[len(times) * 95 // 100],
                         times[-1]))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
