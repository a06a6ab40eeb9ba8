#include "referencetrace.h"

#include <QPainter>

ReferenceTrace::ReferenceTrace(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReferenceTrace::setValues(const QVector<double> &newValues)
{
    values = newValues;
    points.resize(values.size());
}

void ReferenceTrace::paintEvent(QPaintEvent *)
{
    // Same mapping as the plot: keys 0 ... n-1 across the width, values
    // -1.1 ... 1.1 up the height.
    const double xScale = double(width()) / (values.size() - 1);
    const double yScale = height() / 2.2;
    for (int i = 0; i < values.size(); ++i)
        points[i] = QPointF(i * xScale, height() / 2.0 - values.at(i) * yScale);

    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(QColor(0, 200, 0)), 2.0, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    painter.drawPolyline(points);
}
