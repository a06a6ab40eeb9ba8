# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A storm of seeded random input on the program's real X11 window.

The actions: clicks anywhere in the window (any button, single, double and in
bursts), keys while the window has the focus (Tab, Space, Return, Escape,
letters, shortcuts), wheel turns and drags on the plot, resizes from the
minimum to the screen's size (room for full HD), minimise and restore, and
bursts of clicks on "Inicia" and "Para". The window manager's own key bindings
(Alt+F4, Alt+Tab, Alt+Space, Alt+Escape) are left out: they act on the window
manager, not on the program.
"""

import random
import time

from . import controls
from . import plotreading

# Not the Quit key, ctrl+q, which closes the window as it should.
KEYS = ["Tab", "shift+Tab", "space", "Return", "KP_Enter", "Escape", "BackSpace", "Delete",
        "Up", "Down", "Left", "Right", "Home", "End", "F1", "F10", "a", "p", "i", "q", "x",
        "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+x", "ctrl+z", "ctrl+w", "alt+p",
        "alt+i", "shift+F10", "Menu"]
# How often each action comes, out of their sum.
WEIGHTS = {"click": 30, "key": 30, "wheel": 10, "drag": 8, "resize": 8, "minimise": 3,
           "buttons": 11}
# Resident memory is read with the window at one size, so that readings compare.
SAMPLE_SIZE = (400, 260)
# The C library's allocator otherwise keeps freed window-sized buffers, as
# much as the largest size needed, and hands them back at moments of its own:
# readings would swing by megabytes. With large blocks mapped on their own,
# they go back at once and the readings show what the program holds.
ALLOCATOR = {"MALLOC_MMAP_THRESHOLD_": "131072"}
SAMPLE_EVERY = 4.0
# The storm's screen: a full-HD window and its frame fit on it.
SCREEN_SIZE = (1930, 1130)
# After the storm, the tick rate is read at the largest size and at a middle
# one, each with the trace restarted and given time to fill the plot.
RATE_SIZES = ((1920, 1080), (900, 560))
# Room that the window manager's frame takes on the screen, at most.
FRAME = (10, 40)


class Storm:

    def __init__(self, session, process, window, seed):
        self.session = session
        self.process = process
        self.window = window
        self.random = random.Random(seed)
        self.counts = {name: 0 for name in WEIGHTS}
        self.memory = []

    def xdotool(self, *args):
        self.session.xdotool(*(str(a) for a in args))

    def point(self, plot_only=False):
        x, y, w, h = self.window.geometry()
        if plot_only:
            return x + self.random.randrange(11, w - 11), y + self.random.randrange(11, h // 2)
        return x + self.random.randrange(w), y + self.random.randrange(h)

    def click(self):
        x, y = self.point()
        button = self.random.choice([1, 1, 1, 2, 3])
        repeat = self.random.choice([1, 1, 2, 5])
        self.xdotool("mousemove", x, y, "click", "--repeat", repeat, "--delay", 15, button)

    def key(self):
        self.xdotool("windowfocus", "--sync", self.window.xwin.id)
        self.xdotool("key", "--delay", 10, *self.random.sample(KEYS, self.random.randint(1, 4)))

    def wheel(self):
        x, y = self.point(plot_only=True)
        self.xdotool("mousemove", x, y, "click", "--repeat", self.random.randint(1, 6),
                     "--delay", 10, self.random.choice([4, 5, 6, 7]))

    def drag(self):
        x0, y0 = self.point(plot_only=True)
        x1, y1 = self.point(plot_only=True)
        self.xdotool("mousemove", x0, y0, "mousedown", 1, "mousemove", (x0 + x1) // 2,
                     (y0 + y1) // 2, "mousemove", x1, y1, "mouseup", 1)

    def resize(self, size=None):
        """To a random size, or the given one, the window kept on the screen."""
        high_w, high_h = self.session.screen_size
        high_w, high_h = high_w - FRAME[0], high_h - FRAME[1]
        if size is None:
            low_w, low_h = self.window.minimum_size()
            size = (self.random.randint(low_w, high_w), self.random.randint(low_h, high_h))
        size = min(size[0], high_w), min(size[1], high_h)
        self.xdotool("windowmove", "--sync", self.window.xwin.id, 0, 0,
                     "windowsize", "--sync", self.window.xwin.id, *size)

    def minimise(self):
        self.window.minimise()
        time.sleep(self.random.uniform(0.05, 0.5))
        self.window.restore()

    def buttons(self):
        for _ in range(self.random.randint(2, 8)):
            self.random.choice([controls.start_trace, controls.stop_trace])(self.window)

    def sample_memory(self, started):
        self.resize(SAMPLE_SIZE)
        time.sleep(0.2)
        self.memory.append((time.monotonic() - started, self.process.status_kib("VmRSS")))

    def run(self, seconds):
        """Storms for about the given time; returns the memory readings,
        (seconds into the storm, KiB)."""
        started = time.monotonic()
        # The largest size first: what the allocator keeps for it is kept
        # from the start on.
        self.resize(self.session.screen_size)
        controls.start_trace(self.window)
        time.sleep(0.3)
        self.sample_memory(started)
        names, weights = zip(*WEIGHTS.items())
        next_sample = time.monotonic() + SAMPLE_EVERY
        while time.monotonic() - started < seconds:
            name = self.random.choices(names, weights)[0]
            getattr(self, name)()
            self.counts[name] += 1
            time.sleep(self.random.uniform(0, 0.03))
            if time.monotonic() >= next_sample:
                self.sample_memory(started)
                next_sample = time.monotonic() + SAMPLE_EVERY
        self.sample_memory(started)
        return self.memory

    def rate_at(self, size):
        """Ticks a second read off the trace at the given size, "Inicia"
        pressed three times, as a user might after a storm; returns the rate
        and the plot."""
        self.resize(size)
        controls.stop_trace(self.window)
        for _ in range(3):
            controls.start_trace(self.window)
        time.sleep(5)
        plot = plotreading.plot_image(self.window.screenshot())
        return plotreading.samples_per_cycle(plot), plot

    def second_half_growth(self):
        """KiB by which the second half's highest reading exceeds the first
        half's."""
        end = self.memory[-1][0]
        first = [kib for t, kib in self.memory if t < end / 2]
        second = [kib for t, kib in self.memory if t >= end / 2]
        return max(second) - max(first)

    def report(self):
        lines = ["actions: %d (%s)" % (sum(self.counts.values()), ", ".join(
            "%s %d" % item for item in self.counts.items()))]
        lines.append("resident memory at %dx%d, KiB: %s" % (SAMPLE_SIZE + (", ".join(
            "%.0fs %d" % reading for reading in self.memory),)))
        lines.append("second half's peak above the first half's: %d KiB"
                     % self.second_half_growth())
        return "\n".join(lines)
