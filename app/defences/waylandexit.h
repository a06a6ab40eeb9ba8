// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WAYLANDEXIT_H
#define WAYLANDEXIT_H

// Ends the process on Wayland once the window is gone, without the toolkit's
// teardown of its Wayland connection, which can hang.
//
// That teardown stops the toolkit's two Wayland event threads and waits for
// each without a time limit. Each time the main thread's event loop wakes, it
// prepares a read of the connection for the first thread and wakes it; a
// thread woken too late sees the stop before it polls and ends without
// reading or cancelling that read. The second thread, woken by the
// compositor's last events, then waits for that read for good, and the
// process with it (Qt 5.15 and 6.4 alike, most often on a busy machine).
// Nothing public reaches those threads. The program keeps nothing that the
// connection must be closed in order for: ending the process closes it, and
// the compositor lets go of what the program had.
class WaylandExit
{
public:
    // Whether the program runs on Wayland, where the process ends this way.
    static bool isNeeded();

    // Ends the process with status; in a sanitizer build after the leak check
    // that the end of the process would have made.
    [[noreturn]] static void now(int status);
};

#endif // WAYLANDEXIT_H
