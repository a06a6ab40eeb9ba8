# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as every end-to-end test and ./dev tool starts it."""

import contextlib
import os
import time

from . import controls

BINARY = os.environ.get("MINHATELA_BINARY", "minhatela")


class UnexpectedErrorOutput(AssertionError):
    pass


class Program:
    """The program in a session (an XSession or a WestonSession), as a context
    manager. Entering starts it with the given arguments and environment
    variables added, its error output going to a file, finds its window and
    waits for the first frame: first_frame "flat" waits for the flat line of
    a window that has just opened and keeps that plot as .plot, "drawn" only
    for the plot to be drawn (cheap at any window size), None for the window
    alone. Leaving stops it if it still runs and, unless errors_expected,
    fails when it wrote anything to its error output."""

    def __init__(self, session, arguments=(), variables=None, binary=None, scale=1,
                 first_frame="flat", errors_expected=False):
        self.session = session
        self.argv = [binary or BINARY, *arguments]
        self.variables = dict(variables or {})
        if scale != 1:
            self.variables["QT_SCALE_FACTOR"] = str(scale)
        self.scale = scale
        self.first_frame = first_frame
        self.errors_expected = errors_expected
        self.errors = None
        self.process = None
        self.window = None
        self.plot = None

    def __enter__(self):
        self.errors = open(os.path.join(self.session.runtime_dir,
                                        "errors-%d" % time.monotonic_ns()), "w+")
        self.process = self.session.start(self.argv, self.variables, stderr=self.errors)
        try:
            self.window = self.session.find_window(self.process, scale=self.scale)
            if self.first_frame == "flat":
                self.plot = controls.first_frame(self.window)
            elif self.first_frame == "drawn":
                controls.wait_drawn(self.window)
        except BaseException:
            self.process.stop()
            self.errors.close()
            raise
        return self

    def __exit__(self, exc_type, *exc):
        self.process.stop()
        output = self.error_output()
        self.errors.close()
        if exc_type is None and output and not self.errors_expected:
            raise UnexpectedErrorOutput("the program wrote to its error output:\n" + output)

    @property
    def pid(self):
        return self.process.pid

    def close(self, timeout=10):
        """Closes the window as its close button does; returns the exit code."""
        self.window.request_close()
        return self.process.wait(timeout)

    def error_output(self):
        self.errors.flush()
        self.errors.seek(0)
        return self.errors.read()


@contextlib.contextmanager
def running(session, arguments=(), variables=None, binary=None, seconds=1):
    """The program as the ./dev tools measure it: its plot drawn and its trace
    running for the given seconds already. Its error output is theirs to
    report, not a failure."""
    with Program(session, arguments, variables, binary=binary, first_frame="drawn",
                 errors_expected=True) as program:
        controls.start_trace(program.window)
        time.sleep(seconds)
        yield program
