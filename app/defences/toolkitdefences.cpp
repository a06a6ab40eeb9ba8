// SPDX-FileCopyrightText: 2027 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkitdefences.h"
#include "accessibilitybridgestart.h"
#include "accessibilitybusguard.h"
#include "platform.h"
#include "valuefieldaccessible.h"
#include "waylandexit.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThreadPool>

#include <csignal>

ToolkitDefences::ToolkitDefences() = default;

ToolkitDefences::~ToolkitDefences() = default;

std::optional<int> ToolkitDefences::beforeApplication(int argc, char **argv)
{
    Platform::keepOneHeap();
    // Nothing here draws with OpenGL; without this every window would load
    // the whole GL driver stack, only to be ready for GL content.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    commandLine.emplace(argc, argv);
    if (const std::optional<int> status = commandLine->answer())
        return status;
#ifdef Q_OS_UNIX
    // A display server that goes away while the program writes to it would
    // end the program by SIGPIPE, without a word. Ignored, the write fails,
    // and the toolkit ends the program saying that the connection broke, as
    // it does when it reads the connection's end first.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    AccessibilityBridgeStart::keepOn();
    displayGuard.emplace();
    return std::nullopt;
}

std::optional<int> ToolkitDefences::beforeWindow()
{
    displayGuard->standDown();
    if (!DisplayGuard::canDraw())
        return DisplayGuard::NoDisplay;
    ValueFieldAccessible::installUpdateHandler();
    bridgeStart = std::make_unique<AccessibilityBridgeStart>();
    busGuard = std::make_unique<AccessibilityBusGuard>();
    // Any client on the accessibility bus may ask odd questions, and the
    // toolkit's bridge, which answers them, says so on the error output for
    // each one (Qt 6.8: unknown coordinate kinds, methods it does not offer),
    // as many times as a client likes. Those words are about the client.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.info=false\n"
                                                    "qt.accessibility.atspi.warning=false"));
    // The toolkit converts the window's icon on its global thread pool,
    // whose threads then wait 30 s for more work. Still waiting when the
    // program exits, they are ended during its teardown, and under load one
    // of them is now and then lost on the way; ended as soon as they are
    // done, none is. A setting of the whole process, so it is made here.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    return std::nullopt;
}

int ToolkitDefences::afterWindow(int status)
{
    if (WaylandExit::isNeeded())
        WaylandExit::now(status);
    busGuard.reset();
    bridgeStart.reset();
    return status;
}
