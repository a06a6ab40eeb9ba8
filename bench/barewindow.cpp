// The yardstick for start-up time: a bare top-level plot, set up as the
// program's own and of the same size, with no form, icon or timer around it.
//
//     bench_barewindow [--gl-ready]
//
// Its widgets are pure raster, like the program's; --gl-ready leaves the
// toolkit's default, a window ready to host GL content, to show what loading
// the GL stack costs.

#include <QApplication>
#include <cstring>
#include <qcustomplot.h>

int main(int argc, char **argv)
{
    const bool glReady = argc > 1 && std::strcmp(argv[1], "--gl-ready") == 0;
    if (!glReady)
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    QCustomPlot plot;
    QVector<double> keys(414);
    for (int i = 0; i < keys.size(); ++i)
        keys[i] = i;
    plot.addGraph();
    plot.graph(0)->setData(keys, QVector<double>(keys.size(), 0.0), true);
    plot.xAxis->setRange(0, keys.size() - 1);
    plot.yAxis->setRange(-1.1, 1.1);
    plot.axisRect()->setAutoMargins(QCP::msNone);
    plot.axisRect()->setMargins(QMargins());
    plot.setBackground(Qt::black);
    plot.axisRect()->setBackground(Qt::black);
    plot.graph(0)->setPen(QPen(QColor(0, 200, 0), 2.0, Qt::SolidLine, Qt::SquareCap,
                               Qt::BevelJoin));
    plot.xAxis->grid()->setVisible(false);
    plot.yAxis->grid()->setVisible(false);
    plot.resize(261, 100);
    plot.show();
    return app.exec();
}
