# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Processes that end with whoever started them, and waiting for what they
do: the generic helpers of the sessions and buses here."""

import os
import signal
import subprocess
import time


class WaitTimeout(AssertionError):
    """What wait_for() waited for did not come in time."""


def wait_for(predicate, timeout, what, interval=0.01):
    """Polls until predicate() returns something true and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout("timed out waiting for " + what)
        time.sleep(interval)


def first_line_written(start, what):
    """Calls start(fd) to start a server that writes where it can be reached
    to the file descriptor fd, and returns that first line."""
    read_end, write_end = os.pipe()
    try:
        start(write_end)
        os.close(write_end)
        write_end = None
        line = b""
        while not line.endswith(b"\n"):
            chunk = os.read(read_end, 256)
            if not chunk:
                raise RuntimeError(what + " did not start")
            line += chunk
    finally:
        os.close(read_end)
        if write_end is not None:
            os.close(write_end)
    return line.decode().strip()


class Process:
    """A child in its own process group, so that it ends with all its children."""

    def __init__(self, argv, env, **kwargs):
        self.started = time.monotonic()
        self.popen = subprocess.Popen(argv, env=env, start_new_session=True,
                                      stdin=subprocess.DEVNULL, **kwargs)
        self.pid = self.popen.pid

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def cpu_over(self, seconds):
        """The share of one core used over the next seconds."""
        cpu_before, wall_before = self.cpu_seconds(), time.monotonic()
        time.sleep(seconds)
        return (self.cpu_seconds() - cpu_before) / (time.monotonic() - wall_before)

    def status(self, field):
        """The value of a field of /proc/PID/status, as written there."""
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith(field + ":"):
                    return line.split()[1]
        return None

    def status_kib(self, field):
        """A memory figure of /proc/PID/status in KiB, such as VmRSS (resident
        now) or VmHWM (the peak)."""
        value = self.status(field)
        return int(value) if value is not None else None

    def wait(self, timeout):
        return self.popen.wait(timeout=timeout)

    def stop(self):
        if self.popen.poll() is not None:
            return
        for sig, grace in ((signal.SIGTERM, 3), (signal.SIGKILL, 3)):
            try:
                os.killpg(self.pid, sig)
            except ProcessLookupError:
                return
            try:
                self.popen.wait(timeout=grace)
                return
            except subprocess.TimeoutExpired:
                pass


class ProcessOwner:
    """Owns the processes it starts and ends them, the last started first."""

    def __init__(self):
        self.processes = []

    def own(self, process):
        self.processes.append(process)
        return process

    def stop_processes(self):
        for process in reversed(self.processes):
            process.stop()
        self.processes.clear()
