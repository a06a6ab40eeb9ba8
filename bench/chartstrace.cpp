// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartstrace.h"
#include "traceplot.h"

#include <QGraphicsLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

ChartsTrace::ChartsTrace(int sampleCount, QWidget *parent)
    : QChartView(parent)
    , series(new QLineSeries)
{
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::black);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    series->setPen(TracePlot::tracePen());
    chart->addSeries(series);
    auto *keys = new QValueAxis;
    keys->setRange(0, sampleCount - 1);
    auto *values = new QValueAxis;
    values->setRange(-1.1, 1.1);
    for (QValueAxis *axis : {keys, values}) {
        axis->setVisible(false);
        chart->addAxis(axis, axis == keys ? Qt::AlignBottom : Qt::AlignLeft);
        series->attachAxis(axis);
    }
    setChart(chart);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
}

void ChartsTrace::redraw(const QVector<double> &values)
{
    QVector<QPointF> points(values.size());
    for (int i = 0; i < values.size(); ++i)
        points[i] = QPointF(i, values.at(i));
    series->replace(points);
    viewport()->repaint();
}
