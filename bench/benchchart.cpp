// Draws the chart of docs/BENCHMARKS.md from bench_tick's output: cost per call
// of the tick, the floor and the reference against the plot's area.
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

    // csv,windowWidth,windowHeight,plotWidth,plotHeight,tick,floor,reference
    QVector<double> area;
    QVector<QVector<double>> costs(3);
    QTextStream input(stdin);
    QString line;
    while (input.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() != 8 || fields.first() != QLatin1String("csv"))
            continue;
        area.append(fields.at(3).toDouble() * fields.at(4).toDouble() / 1e6);
        for (int i = 0; i < costs.size(); ++i)
            costs[i].append(fields.at(5 + i).toDouble() / 1000);
    }
    if (area.isEmpty()) {
        std::fprintf(stderr, "no csv lines on the input\n");
        return 1;
    }

    QCustomPlot chart;
    const char *names[] = {"tick", "floor (text update and redraw)", "reference (QPainter)"};
    const QColor colours[] = {QColor(0, 150, 0), QColor(40, 90, 200), QColor(200, 120, 0)};
    const QCPScatterStyle::ScatterShape shapes[] = {
        QCPScatterStyle::ssDisc, QCPScatterStyle::ssSquare, QCPScatterStyle::ssTriangle};
    for (int i = 0; i < costs.size(); ++i) {
        QCPGraph *graph = chart.addGraph();
        graph->setName(QString::fromLatin1(names[i]));
        graph->setPen(QPen(colours[i], 2));
        graph->setScatterStyle(QCPScatterStyle(shapes[i], 8));
        graph->setData(area, costs.at(i));
    }
    chart.xAxis->setLabel(QStringLiteral("plot area (megapixels)"));
    chart.yAxis->setLabel(QStringLiteral("milliseconds per call"));
    chart.plotLayout()->insertRow(0);
    chart.plotLayout()->addElement(
        0, 0, new QCPTextElement(&chart, QStringLiteral("Cost of one tick against window size"),
                                 QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold)));
    chart.legend->setVisible(true);
    chart.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    chart.rescaleAxes();
    chart.xAxis->setRangeLower(0);
    chart.yAxis->setRangeLower(0);
    chart.xAxis->scaleRange(1.08, chart.xAxis->range().lower);
    chart.yAxis->scaleRange(1.1, chart.yAxis->range().lower);
    return chart.savePng(QString::fromLocal8Bit(argv[1]), 720, 420) ? 0 : 1;
}
