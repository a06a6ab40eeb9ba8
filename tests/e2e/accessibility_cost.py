"""What accessibility costs the running program, printed, not judged.

    accessibility_cost.py BINARY

Under Xvfb and Openbox, trace running at the default size, the program's CPU
use over a few seconds: with no accessibility bus, with one (the program
registered on it, nobody listening), and with a client listening to the
value field's text changes, as a screen reader does; and how many such events
a second the client receives.
"""

import os
import sys
import threading
import time

import controls
from a11ybus import AccessibilityBus
from measure import cpu_over
from xsession import XSession

SECONDS = 5


def running(session, binary, variables=None):
    process = session.start([binary], variables)
    window = session.find_window(process)
    controls.first_frame(window)
    controls.start_trace(window)
    time.sleep(1)
    return process


def main(binary):
    with XSession() as session:
        process = running(session, binary)
        print("no accessibility bus: CPU %.1f %% of one core"
              % (100 * cpu_over(process, SECONDS)))
        process.stop()

        with AccessibilityBus(session) as bus:
            process = running(session, binary, bus.environment())
            print("accessibility bus, nobody listening: CPU %.1f %% of one core"
                  % (100 * cpu_over(process, SECONDS)))

            os.environ.update(bus.environment(), DISPLAY=session.name)
            import pyatspi
            events = []
            pyatspi.Registry.registerEventListener(events.append, "object:text-changed")
            listener = threading.Thread(target=pyatspi.Registry.start, daemon=True)
            listener.start()
            time.sleep(1)
            events.clear()
            cpu = cpu_over(process, SECONDS)
            count = len(events)
            pyatspi.Registry.stop()
            print("a client listening to text changes: CPU %.1f %% of one core, "
                  "%.0f events a second" % (100 * cpu, count / SECONDS))
            process.stop()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
