// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "floortrace.h"
#include "traceplot.h"

#include <QPainter>

FloorTrace::FloorTrace(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Keys 0 ... n-1 across the width, values -1.1 ... 1.1 up the height, as the
// plot maps them.
void FloorTrace::setValues(const QVector<double> &values)
{
    const double xScale = double(width()) / (values.size() - 1);
    const double yScale = height() / 2.2;
    points.resize(values.size());
    for (int i = 0; i < values.size(); ++i)
        points[i] = QPointF(i * xScale, height() / 2.0 - values.at(i) * yScale);
}

void FloorTrace::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(TracePlot::tracePen());
    for (int i = 1; i < points.size(); ++i)
        painter.drawLine(points.at(i - 1), points.at(i));
}
