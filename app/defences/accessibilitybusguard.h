// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ACCESSIBILITYBUSGUARD_H
#define ACCESSIBILITYBUSGUARD_H

#include "busintrospection.h"

#include <QAccessible>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QTimer>

// Stands in front of the toolkit's AT-SPI bridge on the accessibility bus,
// where any client can call any object with any arguments, and lets through
// only the calls the bridge can take.
//
// The bridge reads the arguments of a call without looking at how many there
// are or of which types, and ends the program on a call that has fewer than it
// expects; it takes the properties' GetAll for a Get, and reads a name that is
// not there. So every call is checked against the object's own introspection
// data: a method or property it offers, arguments of the types that method
// takes. The guard answers in the bridge's place:
// - GetAll, asking the bridge for each property in turn;
// - the extents of a text range, which the bridge measures character by
//   character over whatever range it is given: billions of steps for a range
//   that starts at a large negative offset, and never ending for one that ends
//   at the largest one, all on the program's only thread;
// - the ranges within a box, whose reply the bridge cannot send;
// - the introspection data, well-formed, and the interfaces of an object:
//   without the actions of one that has none, which the bridge lists for
//   every widget but serves only for those that have some;
// - an action index that the object has no action at, and the address of a
//   bus of the program's own, which it has not: the bridge answers neither,
//   and Qt's D-Bus module then says the object is not there.
// It also answers the setting of a property, which the bridge takes without
// answering, and gives back the memory that calls leave freed. Where it finds
// no bridge to stand in front of, as on a toolkit release that serves its
// objects elsewhere, it says so once on the error output: calls then reach
// the bridge unchecked.
class AccessibilityBusGuard : public QDBusVirtualObject, public QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    explicit AccessibilityBusGuard(QObject *parent = nullptr);
    ~AccessibilityBusGuard() override;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;
    void accessibilityActiveChanged(bool active) override;

private:
    void standInFront();
    BusIntrospection introspection(const QString &path) const;
    bool handleCall(const QDBusMessage &message, const QDBusConnection &connection,
                    const BusIntrospection &served);
    bool handleProperties(const QDBusMessage &message, const QDBusConnection &connection,
                          const BusIntrospection &served);
    bool handleText(const QDBusMessage &message, const QDBusConnection &connection);
    static bool handleAction(const QDBusMessage &message, const QDBusConnection &connection);
    bool answerAll(const QDBusMessage &message, const QDBusConnection &connection,
                   const BusIntrospection &served);
    static bool isWithinText(const QDBusMessage &rangeQuestion);

    // The memory freed after calls is given back at most this often while
    // they come, and once after the last.
    static constexpr int GiveBackInterval = 1000;
    QTimer givingBack;
    QPointer<QDBusVirtualObject> bridge;
    // Said once, however often the bridge tells that it is active.
    bool warned = false;
    // By the bridge's own data: objects of the same kinds share it.
    mutable QHash<QString, BusIntrospection> introspections;
};

#endif // ACCESSIBILITYBUSGUARD_H
