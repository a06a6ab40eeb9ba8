# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The machine's cores: how busy each is, to run a test on the least busy."""

import time


def busy_times(cores):
    """{core: its time spent busy so far, in clock ticks} of /proc/stat."""
    times = {}
    with open("/proc/stat") as stat:
        for line in stat:
            name, *fields = line.split()
            if name.startswith("cpu") and name[3:].isdigit() and int(name[3:]) in cores:
                ticks = [int(f) for f in fields]
                # All but idle and waiting for input or output.
                times[int(name[3:])] = sum(ticks) - ticks[3] - ticks[4]
    return times


def idlest_cores(cores, count):
    """The count cores of the given ones that were busy least over half a second."""
    before = busy_times(cores)
    time.sleep(0.5)
    after = busy_times(cores)
    return set(sorted(cores, key=lambda core: (after[core] - before[core], core))[:count])
