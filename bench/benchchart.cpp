// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the chart of docs/BENCHMARKS.md from bench_tick's output: cost per call
// of the tick and the floor for the friendliest and the steepest trace, and of
// the plotting library's redraw with its defaults, against the plot's area.
//
//   bench_tick | bench_chart OUTPUT.png

#include <QApplication>
#include <QTextStream>
#include <qcustomplot.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_tick | bench_chart OUTPUT.png\n");
        return 2;
    }

    // csv,windowWidth,windowHeight,plotWidth,plotHeight,shape,tick,floor,libraryDefaults
    struct Series
    {
        const char *name;
        const char *shape;
        int field;
        QColor colour;
        QCPScatterStyle::ScatterShape scatter;
        QVector<double> area;
        QVector<double> cost;
    };
    const QColor tickColour(0, 150, 0), floorColour(40, 90, 200), libraryColour(200, 120, 0);
    QVector<Series> series = {
        {"tick, 100 ticks/s trace", "100 ticks/s", 6, tickColour, QCPScatterStyle::ssDisc,
         {}, {}},
        {"floor, 100 ticks/s trace", "100 ticks/s", 7, floorColour, QCPScatterStyle::ssSquare,
         {}, {}},
        {"library's defaults, 100 ticks/s trace", "100 ticks/s", 8, libraryColour,
         QCPScatterStyle::ssTriangle, {}, {}},
        {"tick, alternating samples", "alternating", 6, tickColour, QCPScatterStyle::ssCircle,
         {}, {}},
        {"library's defaults, alternating samples", "alternating", 8, libraryColour,
         QCPScatterStyle::ssTriangleInverted, {}, {}},
    };
    QTextStream input(stdin);
    QString line;
    while (input.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() != 9 || fields.first() != QLatin1String("csv"))
            continue;
        for (Series &s : series) {
            if (fields.at(5) != QLatin1String(s.shape))
                continue;
            s.area.append(fields.at(3).toDouble() * fields.at(4).toDouble() / 1e6);
            s.cost.append(fields.at(s.field).toDouble() / 1000);
        }
    }
    if (series.first().area.isEmpty()) {
        std::fprintf(stderr, "no csv lines on the input\n");
        return 1;
    }

    QCustomPlot chart;
    for (const Series &s : series) {
        QCPGraph *graph = chart.addGraph();
        graph->setName(QString::fromLatin1(s.name));
        QPen pen(s.colour, 2);
        if (QLatin1String(s.shape) == QLatin1String("alternating"))
            pen.setStyle(Qt::DashLine);
        graph->setPen(pen);
        graph->setScatterStyle(QCPScatterStyle(s.scatter, 8));
        graph->setData(s.area, s.cost);
    }
    chart.yAxis->setScaleType(QCPAxis::stLogarithmic);
    chart.yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
    chart.xAxis->setLabel(QStringLiteral("plot area (megapixels)"));
    chart.yAxis->setLabel(QStringLiteral("milliseconds per call (log scale)"));
    chart.plotLayout()->insertRow(0);
    chart.plotLayout()->addElement(
        0, 0, new QCPTextElement(&chart, QStringLiteral("Cost of one redraw against window size"),
                                 QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold)));
    // The legend below the chart, in two columns: inside, it would hide points.
    chart.legend->setVisible(true);
    chart.axisRect()->insetLayout()->take(chart.legend);
    chart.plotLayout()->addElement(2, 0, chart.legend);
    chart.plotLayout()->setRowStretchFactor(2, 0.001);
    chart.legend->setWrap(2);
    chart.legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    chart.rescaleAxes();
    chart.xAxis->setRangeLower(0);
    chart.xAxis->scaleRange(1.08, chart.xAxis->range().lower);
    chart.yAxis->setRange(chart.yAxis->range().lower / 2, chart.yAxis->range().upper * 2);
    return chart.savePng(QString::fromLocal8Bit(argv[1]), 720, 520) ? 0 : 1;
}
