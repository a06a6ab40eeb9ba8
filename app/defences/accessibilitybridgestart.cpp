// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibilitybridgestart.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QEvent>

namespace {

// The bridge's class, and the name of its connection to the accessibility bus.
const char *const BridgeClass = "QSpiAccessibleBridge";
const char *const BusName = "a11y";
// Any value keeps the bridge on.
const char *const AlwaysOnVariable = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

} // namespace

void AccessibilityBridgeStart::keepOn()
{
    if (!qEnvironmentVariableIsSet(AlwaysOnVariable))
        qputenv(AlwaysOnVariable, "1");
}

AccessibilityBridgeStart::AccessibilityBridgeStart(QObject *parent)
    : QObject(parent)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Asking makes the bridge, which queues its first look now: the look
    // comes before the removal queued next, on the loop's first turn.
    QAccessible::isActive();
    QCoreApplication::instance()->installEventFilter(this);
    QMetaObject::invokeMethod(
            this, [this] { QCoreApplication::instance()->removeEventFilter(this); },
            Qt::QueuedConnection);
#endif
}

bool AccessibilityBridgeStart::eventFilter(QObject *watched, QEvent *event)
{
    return event->type() == QEvent::MetaCall
            && qstrcmp(watched->metaObject()->className(), BridgeClass) == 0
            && !QDBusConnection(QLatin1String(BusName)).isConnected();
}
