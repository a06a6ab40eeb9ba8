// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QGuiApplication>

bool Platform::isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
