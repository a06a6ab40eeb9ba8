#include "accessibilitybusguard.h"
#include "mainwindow.h"
#include "plotaccessible.h"
#include "valuefieldaccessible.h"

#include <QAccessible>
#include <QApplication>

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
    MainWindow window;
    window.show();
    return app.exec();
}
