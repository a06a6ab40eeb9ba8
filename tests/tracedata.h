// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TRACEDATA_H
#define TRACEDATA_H

#include "mainwindow.h"

#include <QRandomGenerator>
#include <qcustomplot.h>
#include <QString>
#include <QVector>
#include <QtMath>

#include <cmath>

// The trace's data for tests and benchmarks: what a plot holds, and histories
// as ticks at other rates, or worse input, leave them, from the friendliest
// shape to the steepest a plot can be handed.
namespace TraceData {

inline QVector<double> plottedKeys(const QCustomPlot *plot)
{
    QVector<double> keys;
    for (const QCPGraphData &point : *plot->graph(0)->data())
        keys.append(point.key);
    return keys;
}

inline QVector<double> plottedValues(const QCustomPlot *plot)
{
    QVector<double> values;
    for (const QCPGraphData &point : *plot->graph(0)->data())
        values.append(point.value);
    return values;
}

struct Shape
{
    const char *name;
    QVector<double> values;
};

// The cosine at one cycle a second, sampled at the given rate.
inline QVector<double> sampledAt(double ticksPerSecond, int count)
{
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values.append(std::cos(2 * M_PI * (i / ticksPerSecond)));
    return values;
}

inline QVector<double> random(int count)
{
    QRandomGenerator generator(20261231);
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values.append(generator.generateDouble() * 2 - 1);
    return values;
}

inline QVector<double> alternating(int count)
{
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values.append(i % 2 ? 1.0 : -1.0);
    return values;
}

inline QVector<Shape> shapes(int count)
{
    return {{"100 ticks/s", sampledAt(100, count)},
            {"30 ticks/s", sampledAt(30, count)},
            {"10 ticks/s", sampledAt(10, count)},
            {"random", random(count)},
            {"alternating", alternating(count)}};
}

inline QVector<double> keys(int count)
{
    QVector<double> keys;
    for (int i = 0; i < count; ++i)
        keys.append(i);
    return keys;
}

// Sets the window's history to the given values, oldest first. Only
// appendSample() reaches the history, so each value goes in as the time whose
// sample it is: for a value v, t = acos(v) / 2π, whose sample is v again, to
// a bit or two. This inverts the sample's recipe, which tst_trace's sample
// test holds the window to; should the recipe change, that test fails first
// and says why.
inline void setHistory(MainWindow &window, const QVector<double> &values)
{
    for (double v : values)
        window.appendSample(std::acos(qBound(-1.0, v, 1.0)) / (2 * M_PI));
}

} // namespace TraceData

#endif // TRACEDATA_H
