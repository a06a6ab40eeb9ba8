// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up time: a bare top-level plot, set up as the
// program's own and of the same size, with no form, icon or timer around it.
//
//     bench_barewindow [--gl-ready]
//
// Its widgets are pure raster, like the program's; --gl-ready leaves the
// toolkit's default, a window ready to host GL content, to show what loading
// the GL stack costs.

#include "mainwindow.h"
#include "traceplot.h"

#include <QApplication>
#include <cstring>

int main(int argc, char **argv)
{
    const bool glReady = argc > 1 && std::strcmp(argv[1], "--gl-ready") == 0;
    if (!glReady)
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    TracePlot plot;
    QVector<double> keys;
    for (int i = 0; i < MainWindow::SampleCount; ++i)
        keys.append(i);
    TracePlot::setUpTrace(&plot, keys, QVector<double>(keys.size(), 0.0));
    plot.resize(261, 100);
    plot.show();
    return app.exec();
}
