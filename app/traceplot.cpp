#include "traceplot.h"
#include "framepacer.h"

#include <QWindow>

TracePlot::TracePlot(QWidget *parent)
    : QCustomPlot(parent)
{
}

void TracePlot::setUpTrace(QCustomPlot *plot, const QVector<double> &keys,
                           const QVector<double> &values)
{
    plot->addGraph();
    plot->graph(0)->setData(keys, values);
    plot->xAxis->setRange(keys.first(), keys.last());
    plot->yAxis->setRange(-1.1, 1.1);

    // The axis rectangle covers the whole widget, so axis labels and ticks
    // fall outside it and only the trace remains visible.
    plot->axisRect(0)->setAutoMargins(QCP::msNone);
    plot->axisRect(0)->setMargins(QMargins(0, 0, 0, 0));
    plot->setBackground(QBrush(Qt::black, Qt::SolidPattern));
    plot->axisRect(0)->setBackground(QBrush(Qt::black, Qt::SolidPattern));

    plot->graph(0)->setPen(tracePen());
    plot->xAxis->grid()->setVisible(false);
    plot->yAxis->grid()->setVisible(false);
    // Segments drawn one by one cost what their length costs; one polyline
    // costs ever more the steeper the trace, and a trace grows steeper the
    // slower the ticks come.
    plot->setPlottingHint(QCP::phFastPolylines);
    plot->replot(QCustomPlot::rpRefreshHint);
}

QPen TracePlot::tracePen()
{
    return QPen(QBrush(QColor(0, 200, 0, 255), Qt::SolidPattern), 2.0, Qt::SolidLine,
                Qt::SquareCap, Qt::BevelJoin);
}

void TracePlot::redraw()
{
    const QWindow *shown = window()->windowHandle();
    if (shown && shown->isExposed() && !FramePacer::isNeeded())
        repaint();
    else
        update();
}

void TracePlot::paintEvent(QPaintEvent *)
{
    QCPPainter painter(this);
    if (!painter.isActive())
        return;
    if (mBackgroundBrush.style() != Qt::NoBrush) {
        for (const QRect &part : uncoveredBackground())
            painter.fillRect(part, mBackgroundBrush);
    }
    draw(&painter);
}

void TracePlot::resizeEvent(QResizeEvent *)
{
    setViewport(rect());
}

// The part of the viewport that the axis rectangles' opaque backgrounds do not
// paint over. The library clips each layout element to the viewport moved up
// by one pixel, so the viewport's bottom row is always left to the plot's own
// background.
QRegion TracePlot::uncoveredBackground() const
{
    QRegion uncovered(viewport());
    const QRect clip = viewport().translated(0, -1);
    for (const QCPAxisRect *rect : axisRects()) {
        if (rect->visible() && rect->backgroundBrush().isOpaque())
            uncovered -= rect->rect() & clip;
    }
    return uncovered;
}
