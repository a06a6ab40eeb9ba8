// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ACCESSIBILITYBRIDGESTART_H
#define ACCESSIBILITYBRIDGESTART_H

#include <QObject>

// Has the toolkit's AT-SPI bridge start whenever there is an accessibility
// bus, and not before its connection to that bus is made.
//
// The bridge reads the session's accessibility status once, when it finds
// the bus, and never follows it: started while no screen reader runs, the
// program would stay unknown to one that starts later, as Orca does on a
// desktop after the programs of the session. Kept on, as the toolkit allows,
// the bridge registers with the bus's registry at once, as every GTK program
// does; with no reader listening, it sends nothing.
//
// Where the X root window does not name the accessibility bus, the bridge
// asks the session bus for its address and connects when the answer comes.
// Debian's Qt 5 also has the bridge look, on the first turn of the event
// loop, whether it is enabled, and start if so: it then serves its objects on
// the connection it does not have yet, and never serves them again once it
// has it, so no screen reader finds the program. The connection, once made,
// starts the bridge by itself; so the bridge's own first look is left out
// while there is no connection.
class AccessibilityBridgeStart : public QObject
{
    Q_OBJECT

public:
    // Before the application object is made, which makes the bridge.
    static void keepOn();

    explicit AccessibilityBridgeStart(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // ACCESSIBILITYBRIDGESTART_H
