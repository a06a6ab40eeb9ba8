// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefootprint.h"

#include <QPair>

#include <algorithm>
#include <cmath>

namespace LineFootprint {

namespace {

// The spans [left, right] of pixels that boxes cover in each row.
using Spans = QVector<QPair<int, int>>;

class Rows
{
public:
    Rows(const QRect &bounds, int rowHeight)
        : bounds(bounds)
        , height(rowHeight)
        , spans((bounds.height() + rowHeight - 1) / rowHeight)
    {
    }

    void add(const QRect &box)
    {
        const QRect inside = box & bounds;
        if (inside.isEmpty())
            return;
        const int last = (inside.bottom() - bounds.top()) / height;
        for (int row = (inside.top() - bounds.top()) / height; row <= last; ++row)
            spans[row].append({inside.left(), inside.right()});
    }

    // One rectangle the full height of its row for each run of spans that
    // overlap or touch: rectangles sorted by row, then from left to right,
    // none overlapping or touching another of its row, as QRegion keeps them.
    QRegion region()
    {
        QVector<QRect> rects;
        for (int row = 0; row < spans.size(); ++row) {
            Spans &runs = spans[row];
            std::sort(runs.begin(), runs.end());
            const int top = bounds.top() + row * height;
            const int bottom = std::min(top + height, bounds.top() + bounds.height()) - 1;
            for (int i = 0; i < runs.size();) {
                const int left = runs.at(i).first;
                int right = runs.at(i).second;
                for (++i; i < runs.size() && runs.at(i).first <= right + 1; ++i)
                    right = std::max(right, runs.at(i).second);
                rects.append(QRect(QPoint(left, top), QPoint(right, bottom)));
            }
        }
        QRegion region;
        region.setRects(rects.constData(), rects.size());
        return region;
    }

private:
    QRect bounds;
    int height;
    QVector<Spans> spans;
};

bool isFinite(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

QRegion ofLine(const QVector<QPointF> &points, qreal reach, const QRect &bounds)
{
    Rows rows(bounds, FinestRow);
    for (int i = 1; i < points.size(); ++i) {
        if (!isFinite(points.at(i - 1)) || !isFinite(points.at(i)))
            continue;
        rows.add(QRectF(points.at(i - 1), points.at(i))
                         .normalized()
                         .adjusted(-reach, -reach, reach, reach)
                         .toAlignedRect());
    }
    return rows.region();
}

QRegion simplified(const QRegion &region, const QRect &bounds, int rectangles)
{
    QRegion coarser = region;
    for (int height = FinestRow * 2; coarser.rectCount() > rectangles; height *= 2) {
        if (height / 2 >= bounds.height())
            return bounds;
        Rows rows(bounds, height);
        for (const QRect &rect : coarser)
            rows.add(rect);
        coarser = rows.region();
    }
    return coarser;
}

bool sameLine(const QVector<QPointF> &a, const QVector<QPointF> &b)
{
    const auto same = [](qreal p, qreal q) { return p == q || (std::isnan(p) && std::isnan(q)); };
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [&](const QPointF &p, const QPointF &q) {
                          return same(p.x(), q.x()) && same(p.y(), q.y());
                      });
}

qint64 area(const QRegion &region)
{
    qint64 pixels = 0;
    for (const QRect &rect : region)
        pixels += qint64(rect.width()) * rect.height();
    return pixels;
}

} // namespace LineFootprint
