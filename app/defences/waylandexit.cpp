// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "waylandexit.h"

#include "platform.h"

#include <cstdlib>

#ifdef MINHATELA_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

bool WaylandExit::isNeeded()
{
    return Platform::isWayland();
}

void WaylandExit::now(int status)
{
#ifdef MINHATELA_SANITIZE
    // Reports every leak and ends the process with the sanitizer's status if
    // there is one, as its check at the end of the process does.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
