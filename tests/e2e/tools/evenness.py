# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""How evenly the ticks come, read off the trace, on X11 and on Wayland.

    evenness.py BINARY [--seconds S] [--sizes WxH ...] [--platforms x11 wayland]

For each platform and client size, the program with its trace running for S
seconds (60 unless told). Every 10 s the trace is read: the tick rate (as
measure.py reads it) and when each sample was taken, from its value (a
sample is the cosine of when in its second it was taken). Printed for each
reading: the rate; the median interval between samples; the timing error,
each sample's distance from a steady clock's tick, RMS and largest; how many
intervals were late by half a period or more; and how well the trace was
read. The trace can be read at 1920 x 1080 and larger, where a segment
between two samples spans four pixels or more. Then, for the whole run, the
CPU use of the program and of the display servers. X11 is Xvfb and Openbox;
Wayland is Weston nested in Xvfb, its output of the size given and the
window maximised by its title bar's button (the client area is then the
output less the toolkit's frame).
"""

import argparse
import math
import statistics
import time

from harness import controls
from harness import plotreading
from harness.launcher import running
from harness.westonsession import WestonSession
from harness.xsession import XSession

PERIOD_MS = 10
READING_EVERY = 10
# Room around the client area for the window manager's or the toolkit's frame.
FRAME_ROOM = (60, 80)


def reading(window):
    plot = plotreading.plot_image(window.screenshot())
    phases = plotreading.sample_phases(plot)
    intervals = plotreading.tick_intervals(phases)
    errors = plotreading.timing_errors(phases)
    rate = plotreading.samples_per_cycle(plot) or 0
    if not intervals or not errors:
        return "%.1f ticks/s; no interval could be read" % rate
    late = sum(1 for i in intervals if i >= 1.5 * PERIOD_MS)
    # The clock is read to the millisecond: how far the intervals lie from
    # whole ones is how well the trace was read.
    misread = statistics.fmean(abs(i - round(i)) for i in intervals)
    return ("%.1f ticks/s; interval median %.1f ms; timing error RMS %.2f ms, largest %.1f ms, "
            "over %d samples; %d of %d intervals late by half a period or more; read to %.2f ms"
            % (rate, statistics.median(intervals), math.sqrt(statistics.fmean(e * e for e in errors)),
               max(abs(e) for e in errors), len(errors), late, len(intervals), misread))


def run(session, servers, binary, size, seconds):
    maximised = isinstance(session, WestonSession)
    arguments = [] if maximised else ["-geometry", "%dx%d" % size]
    with running(session, arguments, binary=binary) as program:
        if maximised:
            program.window.maximise()
            controls.wait_drawn(program.window)
        geometry = program.window.geometry()
        started, cpu = time.monotonic(), program.process.cpu_seconds()
        server_cpu = [server.cpu_seconds() for _, server in servers]
        for moment in range(READING_EVERY, seconds + 1, READING_EVERY):
            time.sleep(max(0.0, started + moment - time.monotonic()))
            print("    at %2d s: %s" % (moment, reading(program.window)), flush=True)
        elapsed = time.monotonic() - started
        figures = ["program %.1f %%" % (100 * (program.process.cpu_seconds() - cpu) / elapsed)]
        for (name, server), before in zip(servers, server_cpu):
            figures.append("%s %.1f %%" % (name, 100 * (server.cpu_seconds() - before) / elapsed))
        print("    client area %dx%d; CPU over %d s, of one core: %s"
              % (geometry[2], geometry[3], seconds, ", ".join(figures)), flush=True)
        controls.stop_trace(program.window)


def main(binary, seconds, sizes, platforms):
    for size in sizes:
        screen = (size[0] + FRAME_ROOM[0], size[1] + FRAME_ROOM[1])
        if "x11" in platforms:
            print("X11, %dx%d:" % size, flush=True)
            with XSession(screen) as session:
                run(session, [("Xvfb", session.server)], binary, size, seconds)
        if "wayland" in platforms:
            print("Wayland, %dx%d:" % size, flush=True)
            with XSession(screen, without_window_manager=True) as xsession, \
                    WestonSession(xsession, output_size=size) as weston:
                run(weston, [("Weston", weston.process), ("Xvfb", xsession.server)], binary,
                    size, seconds)


def size(text):
    width, height = text.split("x")
    return int(width), int(height)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("binary")
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--sizes", type=size, nargs="+", default=[(3840, 2160)])
    parser.add_argument("--platforms", nargs="+", choices=("x11", "wayland"),
                        default=["x11", "wayland"])
    arguments = parser.parse_args()
    main(arguments.binary, arguments.seconds, arguments.sizes, arguments.platforms)
