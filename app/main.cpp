// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "plotaccessible.h"
#include "toolkitdefences.h"
#include "valuefieldaccessible.h"

#include <QAccessible>
#include <QApplication>

// The program: its one window, shown until it is closed.
static int runWindow()
{
    MainWindow window;
    window.show();
    return QApplication::exec();
}

// Who the program is, for --version, the desktop and the toolkit's dialogs.
static void nameProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("minhatela"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MINHATELA_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Minha Tela developers"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("minhatela.github.io"));
}

// What the program tells the toolkit once its application object stands.
static void presentProgram()
{
    // The name the desktop and the toolkit's dialogs show. The toolkit adds it
    // to every window title that does not end with it: the window's own title
    // is the same text, and stays as it is.
    QGuiApplication::setApplicationDisplayName(
            QCoreApplication::translate("MainWindow", "Minha Tela"));
    // Wayland compositors find the window's icon and launcher through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MINHATELA_APP_ID));
    QAccessible::installFactory(PlotAccessible::create);
    QAccessible::installFactory(ValueFieldAccessible::create);
}

int main(int argc, char **argv)
{
    nameProgram();
    // Its steps come in the order its header gives.
    ToolkitDefences defences;
    if (const std::optional<int> status = defences.beforeApplication(argc, argv))
        return *status;
    QApplication app(defences.toolkitArgc(), defences.toolkitArgv());
    presentProgram();
    if (const std::optional<int> status = defences.beforeWindow())
        return *status;
    return defences.afterWindow(runWindow());
}
