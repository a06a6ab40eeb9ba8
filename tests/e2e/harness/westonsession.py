# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Weston nested in the private X session, the program a native Wayland client.

Weston 10 runs on its X11 backend (pixman renderer) as a window of the X
session, which gives it an input seat that xdotool drives, and with --debug,
so that weston-debug reports its scene graph: each window's title, app_id,
position and opaque region. What the program draws is read off weston's output
window on the X screen, so the X11 harness's pixel checks apply unchanged.
Weston and its clients meet the X session's own session bus, as the programs
of one desktop do.
"""

import os
import re
import subprocess

from .processes import ProcessOwner, WaitTimeout, wait_for
from .xsession import WINDOW_SHOWN_WITHIN, ScreenArea, Window

OUTPUT_SIZE = (800, 600)
SOCKET = "minhatela-wayland"
# How much darker than its title bar, summed over red, green and blue, a
# pixel of the close button's marks is at least, also drawn inactive.
MARK_CONTRAST = 120
# No panel, no screen lock and no animations: nothing moves but the program.
CONFIG = """\
[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""

OUTPUT_WINDOW = re.compile(r"x11 output \d+x\d+, window id (\d+)")
TOPLEVEL = re.compile(r"View \d+ \(role xdg_toplevel, PID (\d+), .*?"
                      r"top-level window '(.*)' of (\S*), 0x[0-9a-f]+\):\n"
                      r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n"
                      r"\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]")


class WaylandWindow(ScreenArea):
    """A top-level window as weston's scene graph has it. Its client area is
    the opaque part of its surface: the decoration that the toolkit draws
    around it on Wayland has rounded, translucent edges."""

    def __init__(self, weston, pid):
        self.session = weston.xsession
        self.weston = weston
        self.pid = pid

    def _view(self):
        return self.weston.toplevels().get(self.pid)

    def title(self):
        return self._view()["title"]

    def app_id(self):
        return self._view()["app_id"]

    def _on_screen(self, box):
        output_x, output_y, _, _ = self.weston.output.geometry()
        x, y, w, h = box
        return output_x + x, output_y + y, w, h

    def geometry(self):
        return self._on_screen(self._view()["content"])

    def frame_geometry(self):
        return self._on_screen(self._view()["frame"])

    def request_close(self):
        """Closes the window as a user does: the compositor offers no other way."""
        self.click_close_button()

    def click_close_button(self):
        """A real click on the close button that the toolkit draws at the
        right end of its title bar."""
        self.session.click_at(*self.close_button())

    def maximise(self):
        """Maximises the window as a user does, by the toolkit's button left of
        the close button, and waits until the window fills the output."""
        _, y = self.close_button()
        frame_x, frame_y, frame_w, _ = self.frame_geometry()
        left = frame_x + frame_w - 3 * (self.geometry()[1] - frame_y)
        # The buttons' marks from the right: close, then maximise.
        buttons = self._mark_runs((left, y - 1, frame_x + frame_w - left, 3))
        if len(buttons) < 2:
            raise AssertionError("no maximise button in the title bar")
        self.session.click_at(left + sum(buttons[1]) // 2, y)
        wide = self.weston.output_size[0] * 9 // 10
        wait_for(lambda: self.frame_geometry()[2] >= wide, 10, "the window maximised")

    def minimise(self):
        """Minimises the window as a user does, by the toolkit's button left of
        the maximise button, and waits until weston no longer shows it (its
        desktop shell then leaves it out of the scene, and asks it for no
        frames)."""
        _, y = self.close_button()
        frame_x, frame_y, frame_w, _ = self.frame_geometry()
        client_x, client_y, _, _ = self.geometry()
        border = client_x - frame_x
        bar_height = client_y - frame_y
        left = frame_x + frame_w - 4 * bar_height
        # Over the bar's whole height, inside the frame's darker edge, each
        # button's marks are one run of columns: the close button's cross, the
        # maximise button's square and the minimise button's bar at its foot.
        box = (left, frame_y + border, 4 * bar_height - 2 * border, bar_height - border)
        buttons = self._mark_runs(box)
        if len(buttons) < 3:
            raise AssertionError("no minimise button in the title bar")
        self.session.click_at(left + sum(buttons[2]) // 2, y)
        wait_for(lambda: self.pid not in self.weston.toplevels(), 10, "the window minimised")

    def close_button(self):
        """Where on the screen the close button is: the middle of the marks
        nearest the title bar's right end, darker than the bar. They are black
        on an active window's bar and grey on an inactive one's, which Qt 6.8
        at times still draws after the window has gained the keyboard focus."""
        frame_x, frame_y, frame_w, _ = self.frame_geometry()
        client_x, client_y, _, _ = self.geometry()
        border = client_x - frame_x
        bar_height = client_y - frame_y
        # Inside the frame's rounded, translucent edge, where the desktop
        # shows through.
        left, top = frame_x + frame_w - bar_height, frame_y + border
        side = bar_height - border
        marks = self._marks((left, top, side, side))
        if not marks:
            raise AssertionError("no close button in the title bar")
        x = sum(p[0] for p in marks) // len(marks)
        y = sum(p[1] for p in marks) // len(marks)
        return left + x, top + y

    def _mark_runs(self, box):
        """The runs of columns of a part of the title bar, within the box, that
        hold a button's marks, from the right: [first, last] relative to the box."""
        runs = []
        for c in sorted({x for x, _ in self._marks(box)}, reverse=True):
            if runs and runs[-1][0] - c <= 2:
                runs[-1][0] = c
            else:
                runs.append([c, c])
        return runs

    def _marks(self, box):
        """The pixels of a part of the title bar, within the box, that are
        darker than the bar: a button's marks; relative to the box."""
        bar = self.session.screenshot(box)
        width, height = bar.size
        _, background = max(bar.getcolors(width * height))
        px = bar.load()
        return [(x, y) for x in range(width) for y in range(height)
                if sum(px[x, y]) < sum(background) - MARK_CONTRAST]


class WestonSession(ProcessOwner):
    """Weston on its X11 backend inside an XSession, best one without a window
    manager: Weston is the window manager of its own clients, and its output
    window is then shown at once, as it asks, in the screen's corner. A
    context manager that owns weston and the clients started through it."""

    def __init__(self, xsession, output_size=OUTPUT_SIZE):
        super().__init__()
        self.xsession = xsession
        self.output_size = output_size
        self.runtime_dir = xsession.runtime_dir
        self.process = None
        self.log = None
        self.output = None

    def __enter__(self):
        s = self.xsession
        config = os.path.join(s.runtime_dir, "weston.ini")
        with open(config, "w") as f:
            f.write(CONFIG)
        # The pointer waits outside weston's window, so that it enters it only
        # for the clicks.
        width, height = s.screen_size
        s.xdotool("mousemove", str(width - 1), str(height - 1))
        self.log = log = os.path.join(s.runtime_dir, "weston.log")
        self.process = self.own(s.start(["weston", "--backend=x11-backend.so", "--use-pixman", "--debug",
                                 "--config=" + config, "--socket=" + SOCKET, "--log=" + log,
                                 "--width=%d" % self.output_size[0],
                                 "--height=%d" % self.output_size[1]],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        try:
            self.output = wait_for(self._output_window, 30, "weston's output window")
            wait_for(lambda: "background for output" in self.scene_graph(), 30,
                     "weston's desktop shell")
        except BaseException as failure:
            self.stop_processes()
            if isinstance(failure, WaitTimeout):
                with open(log) as f:
                    raise WaitTimeout("%s; weston's log:\n%s" % (failure, f.read())) from None
            raise
        return self

    def __exit__(self, *exc):
        self.stop_processes()

    def _output_window(self):
        """Weston's window on the X screen, which its log names, once shown."""
        try:
            with open(self.log) as log:
                found = OUTPUT_WINDOW.search(log.read())
        except FileNotFoundError:
            return None
        if not found:
            return None
        window = Window(self.xsession, int(found.group(1)))
        return window if window.is_viewable() else None

    def environment(self):
        """Variables that make a toolkit program a client of this weston."""
        return {"WAYLAND_DISPLAY": SOCKET, "QT_QPA_PLATFORM": "wayland"}

    def start(self, argv, variables=None, **kwargs):
        return self.own(self.xsession.start(
            argv, dict(self.environment(), **(variables or {})), **kwargs))

    def scene_graph(self):
        env = dict(self.xsession.environment(), WAYLAND_DISPLAY=SOCKET)
        return subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True,
                              text=True, timeout=10).stdout

    def toplevels(self):
        """The top-level windows with a drawn, opaque client area, by process id:
        title, app_id, and frame and content boxes relative to the output."""
        windows = {}
        for m in TOPLEVEL.finditer(self.scene_graph()):
            x0, y0, x1, y1, cx0, cy0, cx1, cy1 = (int(v) for v in m.groups()[3:])
            windows[int(m.group(1))] = {
                "title": m.group(2), "app_id": m.group(3),
                "frame": (x0, y0, x1 - x0, y1 - y0),
                "content": (cx0, cy0, cx1 - cx0, cy1 - cy0)}
        return windows

    def find_window(self, process, timeout=WINDOW_SHOWN_WITHIN, scale=1):
        """Waits for the process's top-level window; the scale is that of the
        X session's screen, which weston's output keeps."""
        def shown():
            if process.pid in self.toplevels():
                return WaylandWindow(self, process.pid)
            if process.popen.poll() is not None:
                raise AssertionError("the program ended with %d" % process.popen.returncode)
            return None

        return wait_for(shown, timeout, "the program's window on Wayland")
