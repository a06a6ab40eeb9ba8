// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef LINEFOOTPRINT_H
#define LINEFOOTPRINT_H

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QVector>

// Where a line drawn segment by segment can change pixels, as a region the
// display takes in few rectangles.
//
// Every segment's bounding box, grown by the pen's reach, is cut into rows of
// the widget, and within a row the boxes that touch are joined: each row
// holds one rectangle per run of line across it. A display server handles
// such a region one rectangle at a time, so rows are coarsened until the
// rectangles are few.
namespace LineFootprint {

// Height of the finest rows, in pixels: thin enough for a gently sloped line
// to cover little more than itself.
constexpr int FinestRow = 8;

// The pixels that a line through the points can touch when drawn with a pen
// that reaches that far from the line's centre: each segment's box, grown by
// the reach and cut to the bounds, in rows of FinestRow. Points that are not
// finite break the line, as they do in the drawing.
QRegion ofLine(const QVector<QPointF> &points, qreal reach, const QRect &bounds);

// The region, or a larger one that covers it, in at most the given number of
// rectangles: rows twice as tall each time, up to a single row. The whole
// bounds when even a single row takes more.
QRegion simplified(const QRegion &region, const QRect &bounds, int rectangles);

// Whether the two lists hold the same points, exactly, a NaN (a break in the
// line) equal to a NaN. QPointF's own comparison is fuzzy, and false for any
// point with a NaN, so that two copies of a broken line never compare equal.
bool sameLine(const QVector<QPointF> &a, const QVector<QPointF> &b);

// The pixels in the region, counted once each.
qint64 area(const QRegion &region);

} // namespace LineFootprint

#endif // LINEFOOTPRINT_H
