// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef DISPLAYGUARD_H
#define DISPLAYGUARD_H

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>

// Stands by while the application object connects to the display.
//
// Where no display can be used (none named, one that is not there, a
// platform name with a typo), the toolkit says so in three lines and then
// aborts, which leaves a core file behind where core files are on. While the
// guard stands, the toolkit's messages are held back; if the toolkit gives up
// on every platform, the program ends with one line that says what is
// missing and how to name it, and exit status 1. Once the application
// object stands, the held-back messages go out as they would have, and the
// toolkit's own handling is back for the rest of the run (a display server
// that goes away later ends the program with the toolkit's own words).
// A display whose screen the toolkit cannot draw on is refused the same way,
// once the application object stands (canDraw()).
class DisplayGuard
{
    Q_DECLARE_TR_FUNCTIONS(DisplayGuard)

public:
    // The exit status when no display can be used.
    static constexpr int NoDisplay = 1;

    DisplayGuard();
    ~DisplayGuard();

    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // The display is open: passes the held-back messages on and stands down.
    void standDown();

    // Whether the toolkit can draw on the screen of the display it opened;
    // if not, says so in one line on the error output. The toolkit draws
    // into images of 15 bits a pixel or more: on a screen of fewer (an X
    // server at 8 bits, with a palette) every paint fails, the window stays
    // black, and each paint says so in several lines, a hundred times a
    // second while the trace runs.
    static bool canDraw();

private:
    struct Message
    {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &text);
    static QString missingDisplay(const QStringList &messages, const QString &lastWords);
    static QString missingXDisplay(const QStringList &messages);
    static QString missingWaylandDisplay();
    static void sayWhy(const QString &line);
    void passOnHeld();

    // The guard that stands, which the message handler, a plain function,
    // reaches; the toolkit's threads read it while the main thread clears it.
    static std::atomic<DisplayGuard *> standing;

    QtMessageHandler previousHandler = nullptr;
    // Messages may come from the toolkit's threads too.
    std::mutex mutex;
    QList<Message> held;
};

#endif // DISPLAYGUARD_H
