// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "traceplot.h"
#include "framepacer.h"
#include "linefootprint.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The pen's reach already covers every pixel that antialiasing tints: the
// pixel tests find none left behind without more, on every trace shape. A
// margin beyond it is kept for safety, since those tests see one toolkit
// build at a time; it adds little to the region.
constexpr qreal AntialiasingMargin = 2;
// The display server takes a region one rectangle at a time, each a request
// of its own. Measured at 3840 x 2160, the X server's work fell with more
// rectangles up to 128 and no further; the program's stayed the same.
constexpr int MostRectangles = 128;
// The line is stroked whole either way, and through a clip of many
// rectangles it costs more the longer it is. Measured at 3840 x 2160: with
// the region at 14 % of the frame a tick cost 18 % less than a whole one, at
// 39 % (a trace three times as steep) 7 % more.
constexpr double MostShare = 0.25;
// Below this many device pixels (at 1920 x 1080 and smaller, measured) the
// program's bookkeeping and clipping cost about what the X server saves.
constexpr qint64 LeastRegionArea = 4000000;

} // namespace

TracePlot::TracePlot(QWidget *parent)
    : QCustomPlot(parent)
{
    connect(this, &QCustomPlot::beforeReplot, this, [this] { laidOutFrom = LayoutState(); });
    heldRedraw.setSingleShot(true);
    heldRedraw.setTimerType(Qt::PreciseTimer);
    connect(&heldRedraw, &QTimer::timeout, this, &TracePlot::redraw);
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
    // Black on the black field, the axes' base lines and inward ticks would
    // show only where they cross the trace, drawn over it: column 0 and, at
    // each tick, a notch in the line's first or lowest pixels.
    plot->xAxis->setVisible(false);
    plot->yAxis->setVisible(false);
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
    if (!shown || !shown->isExposed()) {
        // A window that is not shown need not keep its pixels: once it is
        // exposed again, it is painted whole.
        shownKnown = false;
        update();
    } else if (FramePacer::isNeeded()) {
        // Painted in the next frame the compositor asks for, together with
        // whatever else changed by then.
        update(damagedRegion());
    } else if (budget.allows()) {
        paintChanges();
    } else if (!heldRedraw.isActive()) {
        // The pixels keep the line as last painted, which the next paint's
        // region covers, together with all that changed meanwhile.
        heldRedraw.start(budget.msecsUntilAllowed());
    }
}

void TracePlot::paintChanges()
{
    heldRedraw.stop();
    budget.started();
    repaint(damagedRegion());
    budget.finished();
}

QRegion TracePlot::damagedRegion() const
{
    if (!shownKnown || shownRatio != devicePixelRatioF() || !regionPays())
        return rect();
    const QRegion damaged = LineFootprint::simplified(shownLine + lineFootprint(), rect(),
                                                      MostRectangles);
    if (LineFootprint::area(damaged) > MostShare * width() * height())
        return rect();
    return damaged;
}

void TracePlot::updateLayout()
{
    const LayoutState state = layoutState();
    if (state == laidOutFrom)
        return;
    QCustomPlot::updateLayout();
    laidOutFrom = state;
}

TracePlot::LayoutState TracePlot::layoutState() const
{
    QVector<QCPRange> ranges;
    for (const QCPAxisRect *rect : axisRects()) {
        for (const QCPAxis *axis : rect->axes())
            ranges.append(axis->range());
    }
    return {viewport(), ranges};
}

void TracePlot::paintEvent(QPaintEvent *event)
{
    QCPPainter painter(this);
    if (!painter.isActive())
        return;
    const QRegion painted = event->region();
    const bool whole = (QRegion(rect()) - painted).isEmpty();
    if (whole)
        paintWhole(&painter);
    else
        paintWithin(&painter, painted);
    // A grab() paints the widget into an image of its own and leaves the
    // widget's pixels as they were.
    QBackingStore *store = backingStore();
    if (store && painter.paintEngine()->paintDevice() == store->paintDevice())
        notePainted(painted, whole);
}

void TracePlot::paintWhole(QCPPainter *painter)
{
    if (mBackgroundBrush.style() != Qt::NoBrush) {
        for (const QRect &part : uncoveredBackground())
            painter->fillRect(part, mBackgroundBrush);
    }
    draw(painter);
}

void TracePlot::paintWithin(QCPPainter *painter, const QRegion &painted)
{
    // Laid out first, so that the backgrounds fill the axis rectangles as
    // they are now.
    updateLayout();
    if (mBackgroundBrush.style() != Qt::NoBrush)
        fillWithin(painter, uncoveredBackground() & painted, mBackgroundBrush);
    const QVector<QPair<QCPAxisRect *, QBrush>> filled = fillAxisRectBackgrounds(painter, painted);
    draw(painter);
    for (const auto &rectAndBrush : filled)
        rectAndBrush.first->setBackground(rectAndBrush.second);
}

// Fills the area one rectangle at a time, each clipped to itself alone. The
// toolkit fills through a clip of many rectangles span by span, several times
// slower than through a clip of one; the area's rectangles lie within those of
// the paint's region, so the clip of each is that rectangle.
void TracePlot::fillWithin(QCPPainter *painter, const QRegion &area, const QBrush &brush)
{
    for (const QRect &part : area) {
        painter->setClipRect(part);
        painter->fillRect(part, brush);
    }
    painter->setClipping(false);
}

// The library fills each axis rectangle's background whole as it draws: for
// a region, the slow way. Here they are filled within the region instead, as
// the library would clip them, and left out of the library's drawing; the
// brushes they had are returned, to be given back once it is done.
QVector<QPair<QCPAxisRect *, QBrush>> TracePlot::fillAxisRectBackgrounds(QCPPainter *painter,
                                                                         const QRegion &painted)
{
    QVector<QPair<QCPAxisRect *, QBrush>> filled;
    if (!background().isNull())
        return filled;
    const QRect clip = viewport().translated(0, -1);
    for (QCPAxisRect *rect : axisRects()) {
        const QBrush brush = rect->backgroundBrush();
        if (!rect->realVisibility() || brush.style() == Qt::NoBrush || !rect->background().isNull())
            continue;
        fillWithin(painter, painted & (rect->rect() & clip), brush);
        rect->setBackground(QBrush());
        filled.append({rect, brush});
    }
    return filled;
}

void TracePlot::resizeEvent(QResizeEvent *)
{
    setViewport(rect());
    // The library lays its elements out anew only as it draws.
    shownKnown = false;
}

void TracePlot::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        shownKnown = false;
    QCustomPlot::changeEvent(event);
}

void TracePlot::showEvent(QShowEvent *event)
{
    shownKnown = false;
    QCustomPlot::showEvent(event);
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

bool TracePlot::regionPays() const
{
    const qreal ratio = devicePixelRatioF();
    return width() * height() * ratio * ratio >= LeastRegionArea;
}

// How far from its centre a graph's line can tint pixels; less than zero
// when the graph draws more than a line, or a line thinned out by its
// adaptive sampling, which may lie anywhere.
qreal TracePlot::lineReach(const QCPGraph *line, int points) const
{
    if (line->lineStyle() != QCPGraph::lsLine || !line->scatterStyle().isNone()
        || line->brush().style() != Qt::NoBrush)
        return -1;
    const QCPRange keys = line->keyAxis()->range();
    const double span = std::abs(line->keyAxis()->coordToPixel(keys.upper)
                                 - line->keyAxis()->coordToPixel(keys.lower));
    if (line->adaptiveSampling() && points > 2 * span + 2)
        return -1;
    // A square cap's corner lies half the pen's width from the line's end
    // along both axes, and so does a bevel or round join; a miter join may
    // reach much further.
    const QPen pen = line->pen();
    const bool mitered = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    if (mitered && !plottingHints().testFlag(QCP::phFastPolylines))
        return -1;
    return std::max(pen.widthF(), 1.0) / 2 * M_SQRT2 + AntialiasingMargin;
}

// Where the graphs' lines lie now, as the library draws them: segment by
// segment, each within its box grown by the pen's reach; anything else drawn
// from data may lie anywhere: the whole widget. Worked out once for each
// state of the data, used before a redraw and again as it paints.
QRegion TracePlot::lineFootprint() const
{
    if (plottableCount() != graphCount() || itemCount() > 0)
        return rect();
    QVector<QPointF> points;
    qreal reach = 0;
    for (int i = 0; i < graphCount(); ++i) {
        const QCPGraph *line = graph(i);
        if (!line->realVisibility())
            continue;
        const qreal lineReaches = lineReach(line, line->dataCount());
        if (lineReaches < 0)
            return rect();
        reach = std::max(reach, lineReaches);
        for (const QCPGraphData &point : *line->data())
            points.append(line->coordsToPixels(point.key, point.value));
        // Lines of two graphs do not join.
        points.append(QPointF(qQNaN(), qQNaN()));
    }
    if (!LineFootprint::sameLine(points, footprintPoints) || reach != footprintReach
        || rect() != footprintBounds) {
        footprint = LineFootprint::ofLine(points, reach, rect());
        ++footprintsWorkedOut;
        footprintPoints = points;
        footprintReach = reach;
        footprintBounds = rect();
    }
    return footprint;
}

// What a paint of the given region, or of the whole widget, leaves on the
// widget: inside the region the line as it lies now; outside it, whatever was
// there.
void TracePlot::notePainted(const QRegion &painted, bool whole)
{
    if (!regionPays()) {
        shownKnown = false;
        return;
    }
    const QRegion drawn = lineFootprint();
    if (whole) {
        shownKnown = true;
        shownRatio = devicePixelRatioF();
        shownLine = drawn;
    } else if ((shownLine - painted).isEmpty()) {
        shownLine = drawn;
    } else {
        // The program's own redraws always cover the line as last painted;
        // a paint the toolkit makes of its own, of a part of the plot that
        // something else marked or that was exposed again, may not, and
        // leaves some of the old line outside it.
        shownLine += drawn;
    }
}
