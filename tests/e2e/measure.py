"""Figures of the real program under a real X server, printed, not judged.

    measure.py BINARY

Prints the time from process start to the first drawn frame (median of several
starts) and, with the trace running for a few seconds at each window size, the
tick rate the program held (read off the trace: at one cycle a second, a cycle
spans as many samples as there were ticks in that second) and its CPU use.
"""

import statistics
import sys
import time

import trace
from test_realwindow import RealWindowTest
from xsession import XSession, wait_for

STARTS = 7
RUN_SECONDS = 5


def time_to_first_frame(session, binary):
    process = session.start([binary])
    window = session.find_window(process)
    wait_for(lambda: RealWindowTest.drawn_plot(window), 10, "the first frame", interval=0.002)
    elapsed = time.monotonic() - process.started
    process.stop()
    return elapsed


def running_figures(session, binary, size):
    process = session.start([binary])
    window = session.find_window(process)
    wait_for(lambda: RealWindowTest.drawn_plot(window), 10, "the first frame")
    if size:
        window.resize(*size)
    y, _, _, start_x = RealWindowTest.control_row(window)
    window.click(start_x, y)
    time.sleep(1)
    cpu_before, wall_before = process.cpu_seconds(), time.monotonic()
    time.sleep(RUN_SECONDS)
    cpu = (process.cpu_seconds() - cpu_before) / (time.monotonic() - wall_before)
    plot = trace.plot_image(window.screenshot())
    rate = trace.samples_per_cycle(plot)
    geometry = window.geometry()[2:]
    process.stop()
    return geometry, rate, cpu


def main(binary):
    with XSession() as session:
        starts = [time_to_first_frame(session, binary) for _ in range(STARTS)]
        print("start to first frame: median %.0f ms (min %.0f, max %.0f, %d starts)"
              % (1000 * statistics.median(starts), 1000 * min(starts), 1000 * max(starts),
                 STARTS))
        for size in (None, (900, 560)):
            (w, h), rate, cpu = running_figures(session, binary, size)
            print("running at %dx%d: %s ticks/s held, CPU %.1f %% of one core"
                  % (w, h, "%.1f" % rate if rate else "?", 100 * cpu))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
