#include "accessibilitybusguard.h"
#include "mainwindow.h"
#include "plotaccessible.h"
#include "valuefieldaccessible.h"
#include "waylandexit.h"

#include <QAccessible>
#include <QApplication>
#include <QLoggingCategory>

int main(int argc, char **argv)
{
    // Nothing here draws with OpenGL; without this every window would load
    // the whole GL driver stack, only to be ready for GL content.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    // Wayland compositors find the window's icon and launcher through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MINHATELA_APP_ID));
    QAccessible::installFactory(PlotAccessible::create);
    QAccessible::installFactory(ValueFieldAccessible::create);
    QAccessible::installUpdateHandler(ValueFieldAccessible::notify);
    AccessibilityBusGuard busGuard;
    // Any client on the accessibility bus may ask odd questions, and the
    // toolkit's bridge, which answers them, says so on the error output for
    // each one (Qt 6.8: unknown coordinate kinds, methods it does not offer),
    // as many times as a client likes. Those words are about the client.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.info=false\n"
                                                    "qt.accessibility.atspi.warning=false"));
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
