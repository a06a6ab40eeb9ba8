#include "accessibilitybusguard.h"
#include "mainwindow.h"
#include "plotaccessible.h"
#include "teardownwatchdog.h"
#include "valuefieldaccessible.h"

#include <QAccessible>
#include <QApplication>

int main(int argc, char **argv)
{
    // Nothing here draws with OpenGL; without this every window would load
    // the whole GL driver stack, only to be ready for GL content.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // Outlives the window and the application object, whose teardown it guards.
    TeardownWatchdog watchdog;
    QApplication app(argc, argv);
    // Wayland compositors find the window's icon and launcher through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MINHATELA_APP_ID));
    QAccessible::installFactory(PlotAccessible::create);
    QAccessible::installFactory(ValueFieldAccessible::create);
    QAccessible::installUpdateHandler(ValueFieldAccessible::notify);
    AccessibilityBusGuard busGuard;
    MainWindow window;
    window.show();
    return watchdog.arm(app.exec());
}
