// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CHARTSTRACE_H
#define CHARTSTRACE_H

#include <QVector>
#include <QtCharts/QChartView>

QT_CHARTS_BEGIN_NAMESPACE
class QLineSeries;
QT_CHARTS_END_NAMESPACE

// A yardstick from another plotting library: the same trace as a Qt Charts
// line series, 2-pixel antialiased green on black, filling the view.
class ChartsTrace : public QtCharts::QChartView
{
public:
    explicit ChartsTrace(int sampleCount, QWidget *parent = nullptr);

    // Hands the series the new values and repaints at once.
    void redraw(const QVector<double> &values);

private:
    QtCharts::QLineSeries *series;
};

#endif // CHARTSTRACE_H
