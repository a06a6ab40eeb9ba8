# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Regenerates docs/screenshot.png: the running window, mid-trace, with its frame.

    screenshot.py BINARY OUTPUT.png
"""

import sys
import time

from harness import controls
from harness.launcher import Program
from harness.xsession import XSession


def main(binary, output):
    with XSession() as session, Program(session, binary=binary) as program:
        window = program.window
        window.resize(520, 300)
        controls.start_trace(window)
        time.sleep(4.5)
        session.xdotool("mousemove", "0", "0")
        time.sleep(0.1)
        window.screenshot(with_frame=True).save(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
