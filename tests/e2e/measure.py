"""Figures of the real program under a real X server, printed, not judged.

    measure.py BINARY [BARE_WINDOW]

Prints the time from process start to the first drawn frame (median of several
starts; also for BARE_WINDOW, a bare window holding the same plot, when given)
and, with the trace running for a few seconds at each window size, the tick
rate the program held (read off the trace: at one cycle a second, a cycle
spans as many samples as there were ticks in that second), its CPU use and
its peak resident memory.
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
    RealWindowTest.start_trace(window)
    time.sleep(1)
    cpu_before, wall_before = process.cpu_seconds(), time.monotonic()
    time.sleep(RUN_SECONDS)
    cpu = (process.cpu_seconds() - cpu_before) / (time.monotonic() - wall_before)
    plot = trace.plot_image(window.screenshot())
    rate = trace.samples_per_cycle(plot)
    geometry = window.geometry()[2:]
    peak = process.peak_memory_kib()
    process.stop()
    return geometry, rate, cpu, peak


def print_start_times(session, binaries):
    # The binaries start in turn, so that a busy moment of the machine falls
    # on all of them alike.
    starts = {name: [] for name in binaries}
    for _ in range(STARTS):
        for name, binary in binaries.items():
            starts[name].append(time_to_first_frame(session, binary))
    for name, times in starts.items():
        print("%s: start to first frame: median %.0f ms (min %.0f, max %.0f, %d starts)"
              % (name, 1000 * statistics.median(times), 1000 * min(times), 1000 * max(times),
                 STARTS))


def main(binary, bare_window=None):
    with XSession() as session:
        binaries = {"program": binary}
        if bare_window:
            binaries["bare window"] = bare_window
        print_start_times(session, binaries)
        for size in (None, (900, 560)):
            (w, h), rate, cpu, peak = running_figures(session, binary, size)
            print("running at %dx%d: %s ticks/s held, CPU %.1f %% of one core, "
                  "peak resident memory %d KiB"
                  % (w, h, "%.1f" % rate if rate else "?", 100 * cpu, peak))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(*sys.argv[1:])
