# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A storm of seeded random input on the program's real X11 window.

    storm.py BINARY [SECONDS [SEED]]

Prints the seed first, so that a run can be replayed, then the actions taken,
the resident memory over the storm, and the tick rate after it at full HD and
at 900 x 560. The test suite runs a short storm (test_reliability.py); this
command runs one of any length.
"""

import random
import sys

from harness.launcher import Program
from harness.storm import ALLOCATOR, RATE_SIZES, SCREEN_SIZE, Storm
from harness import plotreading
from harness.xsession import XSession


def main(binary, seconds=60, seed=None):
    seed = int(seed) if seed is not None else random.randrange(1 << 32)
    print("seed %d" % seed, flush=True)
    with XSession(SCREEN_SIZE) as session, \
            Program(session, variables=ALLOCATOR, binary=binary) as program:
        process = program.process
        storm = Storm(session, process, program.window, seed)
        storm.run(float(seconds))
        print(storm.report())
        for size in RATE_SIZES:
            rate, plot = storm.rate_at(size)
            print("ticks/s after the storm at %dx%d: %.1f; half-cycle widths, left and right: %s"
                  % (size + (rate or 0, plotreading.half_cycle_widths(plot))))
        print("the program is %s" % ("running" if process.popen.poll() is None else
                                     "gone, with %d" % process.popen.returncode))


if __name__ == "__main__":
    if not 2 <= len(sys.argv) <= 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
