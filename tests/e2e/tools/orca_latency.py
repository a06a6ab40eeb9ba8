# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long Orca takes to speak the control that Tab moves to, the trace
running, printed, not judged.

    orca_latency.py BINARY [TABS]

Under Xvfb and Openbox, on a private accessibility bus, Debian's Orca runs
with speech-dispatcher, whose one output module writes each utterance with
its time to a file instead of speaking it: started before the program, and
started after it in a session where no reader ran before and the bus is
found through the session bus alone, as a user starts Orca on a Wayland
desktop. At the default size, 1920 x 1080 and 3840 x 2160, with the
trace running, Tab is pressed TABS times (10), 1.5 s apart; for each press, the time from the key to the start of the utterance
that names "Para" or "Inicia", or "silent" when none comes within 5 s. Also
how many lines the program wrote to its error output, such as the toolkit's
`keyEventError` when a reader does not take a key press within 100 ms.
"""

import os
import subprocess
import sys
import time

from harness.a11ybus import AccessibilityBus
from harness.launcher import running
from harness.processes import wait_for
from harness.xsession import XSession

# Room for a 3840 x 2160 client area and the window manager's frame.
SCREEN_SIZE = (3900, 2240)
SIZES = (("default size", ()), ("1920 x 1080", ("-geometry", "1920x1080")),
         ("3840 x 2160", ("-geometry", "3840x2160")))
NAMES = ("Para", "Inicia")
SILENCE = 5

SPEECHD_CONF = """AddModule "stamp" "sd_generic" "stamp.conf"
DefaultModule stamp
LanguageDefaultModule "en" "stamp"
DefaultLanguage "en"
AudioOutputMethod "libao"
"""
# The utterance, after the time it starts, one a line.
MODULE_CONF = """GenericExecuteSynth "printf '%%s %%s\\\\n' \\"$(date +%%s.%%N)\\" \\"$DATA\\" >> %s"
AddVoice "en" "MALE1" "en"
GenericLanguage "en" "en" "utf-8"
"""


def start_orca(session, bus):
    """speech-dispatcher and Orca in the session, with a home of their own;
    returns the environment they run in and the file of utterances."""
    home = os.path.join(session.runtime_dir, "home")
    config = os.path.join(home, ".config")
    modules = os.path.join(config, "speech-dispatcher", "modules")
    os.makedirs(modules)
    spoken = os.path.join(session.runtime_dir, "spoken")
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
        f.write(SPEECHD_CONF)
    with open(os.path.join(modules, "stamp.conf"), "w") as f:
        f.write(MODULE_CONF % spoken)
    variables = dict(bus.environment(), HOME=home, XDG_CONFIG_HOME=config,
                     XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    session.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
                   os.path.dirname(modules)], variables,
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session.start(["orca", "--replace"], variables,
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Orca says that it has started.
    wait_for(lambda: os.path.exists(spoken) and os.path.getsize(spoken), 30, "Orca to speak")
    return variables, spoken


def next_name_spoken(spoken, start, pressed):
    """Seconds from pressed to the first utterance naming a button in the
    file of utterances from byte start on, or None within SILENCE seconds."""
    deadline = time.monotonic() + SILENCE
    while time.monotonic() < deadline:
        time.sleep(0.01)
        with open(spoken) as f:
            f.seek(start)
            for line in f:
                stamp, _, text = line.partition(" ")
                if float(stamp) > pressed and any(name in text for name in NAMES):
                    return float(stamp) - pressed
    return None


def tab_latencies(session, bus, binary, arguments, tabs, orca=None):
    """With orca, the variables and utterances of the Orca already running;
    without, Orca starts once the program runs."""
    with running(session, arguments, bus.environment(), binary, seconds=5) as program:
        variables, spoken = orca or start_orca(session, bus)
        session.xdotool("windowfocus", "--sync", str(program.window.xwin.id))
        latencies = []
        for _ in range(tabs):
            start = os.path.getsize(spoken)
            pressed = time.time()
            session.xdotool("key", "Tab")
            latencies.append(next_name_spoken(spoken, start, pressed))
            time.sleep(1.5)
        return latencies, program.error_output()


def report(order, size_name, latencies, errors):
    print("%s, %s, trace running: Tab to speech %s s; %d lines on the error output%s"
          % (order, size_name, ", ".join("silent" if s is None else "%.2f" % s
                                         for s in latencies),
             len(errors.splitlines()),
             " (%d keyEventError)" % errors.count("keyEventError") if errors else ""))


def main(binary, tabs):
    with XSession(SCREEN_SIZE) as session, AccessibilityBus(session) as bus:
        orca = start_orca(session, bus)
        for size_name, arguments in SIZES:
            report("Orca first", size_name,
                   *tab_latencies(session, bus, binary, arguments, tabs, orca))
    for size_name, arguments in SIZES:
        with XSession(SCREEN_SIZE) as session, \
                AccessibilityBus(session, root_window_names_bus=False,
                                 reader_running=False) as bus:
            report("Orca after the program", size_name,
                   *tab_latencies(session, bus, binary, arguments, tabs))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 10)
