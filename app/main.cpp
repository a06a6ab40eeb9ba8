// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibilitybridgestart.h"
#include "accessibilitybusguard.h"
#include "commandline.h"
#include "displayguard.h"
#include "mainwindow.h"
#include "plotaccessible.h"
#include "valuefieldaccessible.h"
#include "waylandexit.h"

#include <QAccessible>
#include <QApplication>
#include <QLoggingCategory>
#include <QThreadPool>

#include <csignal>

int main(int argc, char **argv)
{
    // Nothing here draws with OpenGL; without this every window would load
    // the whole GL driver stack, only to be ready for GL content.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // Who the program is, for --version, the desktop and the toolkit's dialogs.
    QCoreApplication::setApplicationName(QStringLiteral("minhatela"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MINHATELA_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Minha Tela developers"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("minhatela.github.io"));
    CommandLine commandLine(argc, argv);
    if (const std::optional<int> status = commandLine.answer())
        return *status;
#ifdef Q_OS_UNIX
    // A display server that goes away while the program writes to it would
    // end the program by SIGPIPE, without a word. Ignored, the write fails,
    // and the toolkit ends the program saying that the connection broke, as
    // it does when it reads the connection's end first.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    DisplayGuard displayGuard;
    QApplication app(commandLine.toolkitArgc(), commandLine.toolkitArgv());
    displayGuard.standDown();
    if (!DisplayGuard::canDraw())
        return DisplayGuard::NoDisplay;
    // The name the desktop and the toolkit's dialogs show. The toolkit adds it
    // to every window title that does not end with it: the window's own title
    // is the same text, and stays as it is.
    QGuiApplication::setApplicationDisplayName(
            QCoreApplication::translate("MainWindow", "Minha Tela"));
    // Wayland compositors find the window's icon and launcher through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MINHATELA_APP_ID));
    QAccessible::installFactory(PlotAccessible::create);
    QAccessible::installFactory(ValueFieldAccessible::create);
    ValueFieldAccessible::installUpdateHandler();
    AccessibilityBridgeStart bridgeStart;
    AccessibilityBusGuard busGuard;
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
    int status;
    {
        MainWindow window;
        window.show();
        status = app.exec();
    }
    // The window is gone, and with it everything of the program's own.
    if (WaylandExit::isNeeded())
        WaylandExit::now(status);
    return status;
}
