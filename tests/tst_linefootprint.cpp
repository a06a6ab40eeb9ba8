// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefootprint.h"

#include <QtTest>

#include <cmath>

// The region around a line: it covers what the pen can reach, and the
// simplified region stays within its count of rectangles.
class tst_LineFootprint : public QObject
{
    Q_OBJECT

private slots:
    void coversTheLine_data();
    void coversTheLine();
};

namespace {

const QRect Bounds(0, 0, 1200, 700);

QVector<QPointF> cosine(int points, double cycles)
{
    QVector<QPointF> line;
    for (int i = 0; i < points; ++i) {
        const double x = i * (Bounds.width() - 1.0) / (points - 1);
        line.append({x, 350 + 300 * std::cos(2 * M_PI * cycles * i / points)});
    }
    return line;
}

// The line broken after every second point: short pieces apart from each
// other, more of them across the bounds than a region of few rectangles holds.
QVector<QPointF> broken(QVector<QPointF> line)
{
    for (int i = 2; i < line.size(); i += 3)
        line[i] = QPointF(qQNaN(), qQNaN());
    return line;
}

// The region's pixels within the bounds, one bit each, read in a single
// pass: asked pixel by pixel, the region takes a search each time, and the
// test asks some hundred thousand.
class Pixels
{
public:
    explicit Pixels(const QRegion &region)
        : bits(Bounds.width() * Bounds.height())
    {
        for (const QRect &rect : region & Bounds) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x)
                    bits.setBit(index(QPoint(x, y)));
            }
        }
    }

    bool contains(const QPoint &pixel) const
    {
        return Bounds.contains(pixel) && bits.testBit(index(pixel));
    }

private:
    static int index(const QPoint &pixel)
    {
        return (pixel.y() - Bounds.top()) * Bounds.width() + pixel.x() - Bounds.left();
    }

    QBitArray bits;
};

} // namespace

void tst_LineFootprint::coversTheLine_data()
{
    QTest::addColumn<QVector<QPointF>>("line");
    QTest::addColumn<int>("rectangles");
    QTest::newRow("gentle cosine, 64") << cosine(414, 4) << 64;
    QTest::newRow("gentle cosine, 8") << cosine(414, 4) << 8;
    QTest::newRow("steep cosine, 64") << cosine(414, 40) << 64;
    QTest::newRow("leaving the bounds") << QVector<QPointF>{{-50, -50}, {600, 350}, {1300, 900}}
                                        << 64;
    QTest::newRow("broken by a gap")
            << QVector<QPointF>{{10, 10}, {100, 100}, {qQNaN(), qQNaN()}, {900, 600}, {1000, 650}}
            << 64;
    QTest::newRow("broken everywhere, 8") << broken(cosine(60, 4)) << 8;
}

void tst_LineFootprint::coversTheLine()
{
    QFETCH(QVector<QPointF>, line);
    QFETCH(int, rectangles);
    const qreal reach = 3.5;
    const QRegion footprint = LineFootprint::ofLine(line, reach, Bounds);
    const QRegion simplified = LineFootprint::simplified(footprint, Bounds, rectangles);
    QVERIFY(simplified.rectCount() <= rectangles || simplified == QRegion(Bounds));
    QVERIFY((footprint - simplified).isEmpty());
    QVERIFY((simplified - QRegion(Bounds)).isEmpty());
    // Every point of every segment, and the pen's reach around it.
    const Pixels covered(footprint);
    for (int i = 1; i < line.size(); ++i) {
        const QLineF segment(line.at(i - 1), line.at(i));
        if (std::isnan(segment.x1()) || std::isnan(segment.x2()))
            continue;
        for (double t = 0; t <= 1; t += 1.0 / 256) {
            const QPointF p = segment.pointAt(t);
            for (const QPointF &off : {QPointF(-reach, 0), QPointF(reach, 0), QPointF(0, -reach),
                                       QPointF(0, reach)}) {
                const QPointF reached = p + off * 0.99;
                const QPoint pixel(int(std::floor(reached.x())), int(std::floor(reached.y())));
                // QVERIFY2 would make its message for every pixel, left
                // out or not: slow in a sanitizer build, for its allocations.
                if (Bounds.contains(pixel) && !covered.contains(pixel))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) left out")
                                             .arg(pixel.x())
                                             .arg(pixel.y())));
            }
        }
    }
    // The gap's two ends are not joined.
    if (line.size() == 5)
        QVERIFY(!footprint.contains(QPoint(500, 350)));
}

QTEST_MAIN(tst_LineFootprint)
#include "tst_linefootprint.moc"
