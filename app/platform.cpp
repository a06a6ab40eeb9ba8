#include "platform.h"

#include <QGuiApplication>

bool Platform::isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
