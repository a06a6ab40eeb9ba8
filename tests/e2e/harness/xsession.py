# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X session for driving the real program from outside.

Starts Xvfb on a free display, a session bus and Openbox on it, starts
programs in it as a user would and talks to them only through the X server:
window properties, XTEST pointer events (xdotool), the window manager's close
protocol and screenshots. A session is a context manager that owns what it
starts: every process is ended on leaving it, also when a test fails.

The session bus is the session's own, as a desktop's is: every program
started in the session meets it, whatever else the machine has, and none
finds or autolaunches another.
"""

import os
import shutil
import subprocess
import tempfile

from PIL import Image
from Xlib import X, Xatom, display, error, protocol

from .processes import Process, ProcessOwner, first_line_written, wait_for

SCREEN_SIZE = (1280, 1024)
TITLE = "Minha Tela"
# Seconds a started program may take to show its window. A start takes well
# under a second; on a two-core machine, beside the package build and
# valgrind in the suite and other work, one took longer than 10 s.
WINDOW_SHOWN_WITHIN = 30


class ScreenArea:
    """What a window shows and real clicks on it, through the X server.

    A subclass gives geometry(), the client area's (x, y, width, height) on
    the X screen. scale is the device pixel ratio the program draws at."""

    scale = 1

    def screenshot(self):
        return self.session.screenshot(self.geometry())

    def click(self, x, y):
        """A real left click at (x, y) of the client area."""
        left, top, _, _ = self.geometry()
        self.session.click_at(left + x, top + y)


class Window(ScreenArea):
    """The program's top-level window as the X server and window manager see it."""

    def __init__(self, session, xid, scale=1):
        self.session = session
        self.xwin = session.display.create_resource_object("window", xid)
        self.scale = scale

    def property(self, name, kind=X.AnyPropertyType):
        d = self.session.display
        try:
            prop = self.xwin.get_full_property(d.intern_atom(name), kind)
        except error.BadWindow:
            return None
        return prop.value if prop else None

    def title(self):
        value = self.property("_NET_WM_NAME",
                              self.session.display.intern_atom("UTF8_STRING"))
        return value.decode("utf-8") if value is not None else None

    def icons(self):
        """The _NET_WM_ICON images as (width, height, PIL image) triples."""
        data = self.property("_NET_WM_ICON", Xatom.CARDINAL)
        icons = []
        i = 0
        while data is not None and i + 2 <= len(data):
            w, h = data[i], data[i + 1]
            argb = data[i + 2:i + 2 + w * h]
            raw = b"".join(int(p).to_bytes(4, "little") for p in argb)
            icons.append((w, h, Image.frombytes("RGBA", (w, h), raw, "raw", "BGRA")))
            i += 2 + w * h
        return icons

    def minimum_size(self):
        hints = self.xwin.get_wm_normal_hints()
        if hints and hints.flags & 16:  # PMinSize
            return hints.min_width, hints.min_height
        return 0, 0

    def geometry(self):
        """(x, y, width, height) of the client area on the screen."""
        g = self.xwin.get_geometry()
        origin = self.session.root.translate_coords(self.xwin, 0, 0)
        return origin.x, origin.y, g.width, g.height

    def frame_geometry(self):
        """(x, y, width, height) including the window manager's decoration."""
        frame = self.xwin
        while True:
            parent = frame.query_tree().parent
            if parent == self.session.root:
                break
            frame = parent
        g = frame.get_geometry()
        return g.x, g.y, g.width, g.height

    def is_viewable(self):
        try:
            return self.xwin.get_attributes().map_state == X.IsViewable
        except error.BadWindow:
            return False

    def screenshot(self, with_frame=False):
        box = self.frame_geometry() if with_frame else self.geometry()
        return self.session.screenshot(box)

    def resize(self, width, height):
        self.session.xdotool("windowsize", "--sync", str(self.xwin.id), str(width), str(height))
        wait_for(lambda: self.geometry()[2:] == (width, height), 5, "the new size")

    def minimise(self):
        self.session.xdotool("windowminimize", "--sync", str(self.xwin.id))

    def restore(self):
        """Maps the minimised window again and waits until it is shown whole."""
        xid = str(self.xwin.id)
        self.session.xdotool("windowmap", "--sync", xid)
        self.session.xdotool("windowactivate", "--sync", xid)
        # The window manager animates the restore: wait for the whole frame.
        wait_for(lambda: self.is_viewable() and self.frame_geometry()[3] > self.geometry()[3],
                 5, "the window restored")

    def click_close_button(self):
        """A real click on the close button at the right end of the title bar."""
        frame_x, frame_y, frame_w, _ = self.frame_geometry()
        client_x, client_y, _, _ = self.geometry()
        border = client_x - frame_x
        title_height = client_y - frame_y - border
        x = frame_x + frame_w - border - title_height // 2 - 2
        y = frame_y + border + title_height // 2
        self.session.click_at(x, y)

    def request_close(self):
        """Asks the window manager to close the window, as its close button
        does; without one, asks the window itself (WM_DELETE_WINDOW), as a
        window manager would."""
        s = self.session
        if s.with_window_manager:
            event = protocol.event.ClientMessage(
                window=self.xwin, client_type=s.display.intern_atom("_NET_CLOSE_WINDOW"),
                data=(32, [X.CurrentTime, 2, 0, 0, 0]))
            s.root.send_event(event,
                              event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        else:
            event = protocol.event.ClientMessage(
                window=self.xwin, client_type=s.display.intern_atom("WM_PROTOCOLS"),
                data=(32, [s.display.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
            self.xwin.send_event(event)
        s.display.flush()


class XSession(ProcessOwner):
    """Xvfb plus a session bus and Openbox on a display of their own;
    without_window_manager leaves Openbox out, depth is the screen's colour
    depth in bits. bus_address is the session bus's address."""

    def __init__(self, screen_size=SCREEN_SIZE, depth=24, without_window_manager=False):
        super().__init__()
        self.screen_size = screen_size
        self.depth = depth
        self.with_window_manager = not without_window_manager
        self.server = None
        self.window_manager = None
        self.display = None
        self.name = None
        self.runtime_dir = None
        self.bus_address = None

    def __enter__(self):
        self.runtime_dir = tempfile.mkdtemp(prefix="minhatela-xsession-")
        try:
            self._start_server()
            self._start_session_bus()
            if self.with_window_manager:
                self.start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self.stop_processes()
        if self.display is not None:
            try:
                self.display.close()
            except Exception:
                pass
            self.display = None
        if self.runtime_dir is not None:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None

    def environment(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k != "DBUS_SESSION_BUS_ADDRESS"}
        env["DISPLAY"] = self.name
        env["QT_QPA_PLATFORM"] = "xcb"
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        # Settings written in the session, such as the accessibility bus's
        # "a screen reader runs", stay in it: in the user's own they would
        # outlive it, and turn on the screen reader of the user's desktop.
        env["XDG_CONFIG_HOME"] = os.path.join(self.runtime_dir, "config")
        if self.bus_address is not None:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        return env

    def _start_server(self):
        width, height = self.screen_size

        def start(fd):
            self.server = self.own(Process(
                ["Xvfb", "-displayfd", str(fd), "-screen", "0",
                 "%dx%dx%d" % (width, height, self.depth), "-nolisten", "tcp", "-noreset"],
                env=os.environ.copy(), pass_fds=[fd],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        self.name = ":" + first_line_written(start, "Xvfb")
        self.display = display.Display(self.name)
        self.root = self.display.screen().root

    def _start_session_bus(self):
        """Starts the session bus on the display, so that the services it
        starts on demand run in this session."""
        def start(fd):
            self.own(Process(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--print-address=%d" % fd],
                             env=self.environment(), pass_fds=[fd],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        self.bus_address = first_line_written(start, "the session bus")

    def start_window_manager(self, replace=False):
        """Starts Openbox; with replace, in place of the running one, as a
        restart of the window manager does."""
        check = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        before = self.root.get_full_property(check, X.AnyPropertyType)
        before = before.value[0] if before else None
        argv = ["openbox", "--sm-disable"] + (["--replace"] if replace else [])
        self.window_manager = self.own(Process(argv, env=self.environment(),
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))

        def running():
            prop = self.root.get_full_property(check, X.AnyPropertyType)
            return prop and prop.value[0] != before

        wait_for(running, 10, "the window manager")

    def start(self, argv, variables=None, **kwargs):
        """Starts argv in the session, with the given environment variables added."""
        return self.own(Process(argv, env=dict(self.environment(), **(variables or {})),
                                **kwargs))

    def find_window(self, process, timeout=WINDOW_SHOWN_WITHIN, scale=1):
        """Waits for the process's top-level window to be shown (and managed,
        when there is a window manager); scale is the device pixel ratio the
        process was started with."""
        def shown():
            for window in self.top_level_windows(scale):
                pid = window.property("_NET_WM_PID", Xatom.CARDINAL)
                if pid is not None and pid[0] == process.pid and window.is_viewable():
                    return window
            if process.popen.poll() is not None:
                raise AssertionError("the program ended with %d" % process.popen.returncode)
            return None

        return wait_for(shown, timeout, "the program's window")

    def managed_windows(self, scale=1):
        """The top-level windows the window manager manages."""
        clients = self.root.get_full_property(self.display.intern_atom("_NET_CLIENT_LIST"),
                                              X.AnyPropertyType)
        return [Window(self, xid, scale) for xid in (clients.value if clients else [])]

    def top_level_windows(self, scale=1):
        if self.with_window_manager:
            return self.managed_windows(scale)
        return [Window(self, child.id, scale) for child in self.root.query_tree().children]

    def screenshot(self, box):
        x, y, w, h = box
        raw = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        mode = "BGR;16" if self.depth == 16 else "BGRX"
        # Rows are padded to whole 32-bit units.
        return Image.frombytes("RGB", (w, h), raw.data, "raw", mode, len(raw.data) // h)

    def click_at(self, x, y):
        """A real left click at (x, y) of the screen."""
        pointer = self.root.query_pointer()
        # xdotool's --sync waits for the pointer to move, for long when it is
        # there already.
        if (pointer.root_x, pointer.root_y) != (x, y):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.environment(), check=True,
                       stdout=subprocess.DEVNULL)
