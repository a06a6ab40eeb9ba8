// SPDX-FileCopyrightText: 2027 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded into the program (LD_PRELOAD) by the closing test: SIGUSR1 closes
// the program's top-level windows on its main thread, as the platform's Quit
// key or a compositor's close does. A window that the compositor hides
// (minimised) takes neither a click nor the keyboard, so the test closes it
// this way.

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <unistd.h>

namespace {

int signalled[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only an async-signal-safe call here; the main thread reads the pipe.
    [[maybe_unused]] const ssize_t written = write(signalled[1], &byte, 1);
}

void listen()
{
    if (pipe(signalled) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalled[0], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        if (read(signalled[0], &byte, 1) != 1)
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isWindow())
                window->close();
        }
    });
    std::signal(SIGUSR1, onSignal);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(listen)
