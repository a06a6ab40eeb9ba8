// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qwttrace.h"
#include "traceplot.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>

QwtTrace::QwtTrace(int sampleCount, QWidget *parent)
    : QwtPlot(parent)
    , curve(new QwtPlotCurve)
{
    for (int i = 0; i < sampleCount; ++i)
        keys.append(i);
    auto *canvas = new QwtPlotCanvas;
    canvas->setFrameStyle(QFrame::NoFrame);
    canvas->setPaintAttribute(QwtPlotCanvas::ImmediatePaint, true);
    setCanvas(canvas);
    setCanvasBackground(Qt::black);
    plotLayout()->setCanvasMargin(0);
    setContentsMargins(0, 0, 0, 0);
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft})
        enableAxis(axis, false);
    setAxisScale(QwtPlot::xBottom, 0, sampleCount - 1);
    setAxisScale(QwtPlot::yLeft, -1.1, 1.1);
    setAutoReplot(false);

    curve->setPen(TracePlot::tracePen());
    curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    curve->attach(this);
}

void QwtTrace::redraw(const QVector<double> &values)
{
    curve->setSamples(keys, values);
    replot();
}
