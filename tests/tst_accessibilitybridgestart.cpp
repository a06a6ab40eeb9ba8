// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibilitybridgestart.h"

#include <QtTest>

// Stands for the toolkit's bridge, by its class name, which is all the start
// holder knows of it.
class QSpiAccessibleBridge : public QObject
{
    Q_OBJECT
};

// Another object's queued calls, which are never held back.
class Neighbour : public QObject
{
    Q_OBJECT
};

// That the bridge's first look on the loop's first turn is left out while it
// has no connection to the accessibility bus, and nothing else is.
class tst_AccessibilityBridgeStart : public QObject
{
    Q_OBJECT

private slots:
    void firstLookHeldBack_data();
    void firstLookHeldBack();
};

void tst_AccessibilityBridgeStart::firstLookHeldBack_data()
{
    QTest::addColumn<bool>("toBridge");
    QTest::addColumn<bool>("onFirstTurn");
    QTest::addColumn<bool>("called");

    QTest::newRow("bridge, first turn") << true << true << false;
    QTest::newRow("bridge, later") << true << false << true;
    QTest::newRow("another object, first turn") << false << true << true;
    QTest::newRow("another object, later") << false << false << true;
}

void tst_AccessibilityBridgeStart::firstLookHeldBack()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QSKIP("Only Qt 5's bridge looks before it has its connection");
#endif
    QFETCH(bool, toBridge);
    QFETCH(bool, onFirstTurn);
    QFETCH(bool, called);

    QSpiAccessibleBridge bridge;
    Neighbour neighbour;
    QObject *receiver = toBridge ? static_cast<QObject *>(&bridge) : &neighbour;
    bool wasCalled = false;
    const auto call = [&wasCalled] { wasCalled = true; };
    // The bridge queues its look as it is made, before the holder can look.
    if (onFirstTurn)
        QMetaObject::invokeMethod(receiver, call, Qt::QueuedConnection);
    AccessibilityBridgeStart start;
    if (!onFirstTurn) {
        QCoreApplication::processEvents();
        QMetaObject::invokeMethod(receiver, call, Qt::QueuedConnection);
    }
    QCoreApplication::processEvents();
    QCOMPARE(wasCalled, called);
}

QTEST_MAIN(tst_AccessibilityBridgeStart)
#include "tst_accessibilitybridgestart.moc"
