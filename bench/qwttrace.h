// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QWTTRACE_H
#define QWTTRACE_H

#include <QVector>
#include <qwt_plot.h>

class QwtPlotCurve;

// A yardstick from another plotting library: the same trace as a Qwt curve,
// 2-pixel antialiased green on black, filling the plot.
class QwtTrace : public QwtPlot
{
public:
    explicit QwtTrace(int sampleCount, QWidget *parent = nullptr);

    // Hands the curve the new values and repaints at once.
    void redraw(const QVector<double> &values);

private:
    QwtPlotCurve *curve;
    QVector<double> keys;
};

#endif // QWTTRACE_H
