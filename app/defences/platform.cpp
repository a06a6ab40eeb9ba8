// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QGuiApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

bool Platform::isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void Platform::keepOneHeap()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

void Platform::giveBackFreed()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
