# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of the real program under a real X server, printed, not judged.

    measure.py BINARY [BARE_WINDOW] [--before BEFORE]

At the default size and at 1920 x 1080 (the toolkit's -geometry option), for
the program and, when given, BARE_WINDOW (a bare window holding the same plot)
both as it is and left ready for GL content, prints side by side: the time
from process start to the first drawn frame (median of several starts taken in
turn) and the peak resident memory after a few seconds shown, the program's
trace running.

Then, at the default size, 900 x 560, 1920 x 1080 and 3840 x 2160, the program
with its trace running for a minute: the tick rate over the first and over
the last 10 s (read off the trace: at one cycle a second, a cycle spans as many
samples as there were ticks in that second; each the median of readings at the
end of those 10 s, when the trace shows their last 4 s), the CPU use of the
program and of the X server over the minute, and last the CPU use while the
window is shown, minimised, and covered whole by another window. Given
BEFORE (an earlier build of the program), it runs each minute too, just
before the program's, in the same session.
"""

import argparse
import statistics
import time

from harness import controls
from harness import plotreading
from harness.launcher import Program
from harness.xsession import XSession

STARTS = 7
RUN_SECONDS = 5
SIZES = (("default", []), ("1920 x 1080", ["-geometry", "1920x1080"]))
HELD_SIZES = (("default", []), ("900 x 560", ["-geometry", "900x560"]),
              ("1920 x 1080", ["-geometry", "1920x1080"]),
              ("3840 x 2160", ["-geometry", "3840x2160"]))
HOLD_SECONDS = 60
# Room for a 3840 x 2160 client area and the window manager's frame.
SCREEN_SIZE = (3900, 2240)


def start(session, argv):
    """The program or bare window of argv, once its plot is drawn."""
    return Program(session, argv[1:], binary=argv[0], first_frame="drawn")


def time_to_first_frame(session, argv):
    with start(session, argv) as program:
        return time.monotonic() - program.process.started


def tick_rate(window):
    return plotreading.samples_per_cycle(plotreading.plot_image(window.screenshot()))


def running_figures(session, argv, ticking):
    """Peak memory after RUN_SECONDS shown and, when ticking, the tick rate
    held and the CPU use over them."""
    with start(session, argv) as program:
        if ticking:
            controls.start_trace(program.window)
            time.sleep(1)
        cpu = program.process.cpu_over(RUN_SECONDS)
        figures = {"geometry": "%dx%d" % program.window.geometry()[2:],
                   "peak": program.process.status_kib("VmHWM")}
        if ticking:
            figures["rate"] = tick_rate(program.window)
            figures["cpu"] = cpu
    return figures


def held_rates(session, argv):
    """Tick rates over the first and the last 10 s of HOLD_SECONDS, and the
    CPU use of the program and of the X server over the whole."""
    with start(session, argv) as program:
        controls.start_trace(program.window)
        started, cpu_started = time.monotonic(), program.process.cpu_seconds()
        server_started = session.server.cpu_seconds()

        def rate_at(seconds):
            readings = []
            for moment in (seconds - 2, seconds - 1, seconds):
                time.sleep(max(0.0, started + moment - time.monotonic()))
                readings.append(tick_rate(program.window) or 0)
            return statistics.median(readings)

        first, last = rate_at(10), rate_at(HOLD_SECONDS)
        elapsed = time.monotonic() - started
        cpu = (program.process.cpu_seconds() - cpu_started) / elapsed
        server = (session.server.cpu_seconds() - server_started) / elapsed
    return first, last, cpu, server


def hidden_cpu(session, argv):
    """CPU use with the trace running: shown, minimised, and covered whole
    by another window."""
    with start(session, argv) as program:
        window, process = program.window, program.process
        controls.start_trace(window)
        time.sleep(1)
        figures = {"shown": process.cpu_over(RUN_SECONDS)}
        window.minimise()
        time.sleep(0.5)
        figures["minimised"] = process.cpu_over(RUN_SECONDS)
        window.restore()
        time.sleep(0.5)
        x, y, w, h = window.frame_geometry()
        screen = session.display.screen()
        cover = session.root.create_window(x, y, w, h, 0, screen.root_depth,
                                           background_pixel=screen.white_pixel,
                                           override_redirect=True)
        cover.map()
        session.display.sync()
        time.sleep(0.5)
        figures["covered"] = process.cpu_over(RUN_SECONDS)
        cover.destroy()
        session.display.sync()
    return figures


def measure_size(session, subjects, size_arguments):
    # The subjects start in turn, so that a busy moment of the machine falls
    # on all of them alike.
    starts = {name: [] for name in subjects}
    for _ in range(STARTS):
        for name, argv in subjects.items():
            starts[name].append(time_to_first_frame(session, argv + size_arguments))
    for name, argv in subjects.items():
        figures = running_figures(session, argv + size_arguments, name == "program")
        times = starts[name]
        line = ("  %-22s %s: start to first frame median %.0f ms (min %.0f, max %.0f); "
                "peak resident memory %d KiB"
                % (name, figures["geometry"], 1000 * statistics.median(times),
                   1000 * min(times), 1000 * max(times), figures["peak"]))
        if "rate" in figures:
            line += "; %s ticks/s held, CPU %.1f %% of one core" % (
                "%.1f" % figures["rate"] if figures["rate"] else "?", 100 * figures["cpu"])
        print(line)


def main(binary, bare_window=None, before=None):
    subjects = {"program": [binary]}
    if bare_window:
        subjects["bare window"] = [bare_window]
        subjects["bare window, GL-ready"] = [bare_window, "--gl-ready"]
    with XSession(SCREEN_SIZE) as session:
        for size_name, size_arguments in SIZES:
            print("%s size (%d starts each):" % (size_name, STARTS))
            measure_size(session, subjects, size_arguments)
        print("The program, trace running for %d s:" % HOLD_SECONDS)
        held = [("before", before)] if before else []
        held.append(("", binary))
        for size_name, size_arguments in HELD_SIZES:
            for label, subject in held:
                first, last, cpu, server = held_rates(session, [subject] + size_arguments)
                print("  %-12s %-6s ticks/s over the first 10 s %.1f, over the last 10 s %.1f; "
                      "CPU %.1f %% of one core, X server %.1f %%"
                      % (size_name, label, first, last, 100 * cpu, 100 * server), flush=True)
        print("CPU use of the program, trace running, in % of one core:")
        for size_name, size_arguments in HELD_SIZES:
            figures = hidden_cpu(session, [binary] + size_arguments)
            print("  %-12s %s" % (size_name, ", ".join(
                "%s %.1f %%" % (state, 100 * cpu) for state, cpu in figures.items())),
                  flush=True)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("binary")
    parser.add_argument("bare_window", nargs="?")
    parser.add_argument("--before")
    arguments = parser.parse_args()
    main(arguments.binary, arguments.bare_window, arguments.before)
