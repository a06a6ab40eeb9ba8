// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heldredraw.h"
#include "mainwindow.h"
#include "paintcounter.h"
#include "plotpixels.h"
#include "traceplot.h"
#include "tracedata.h"
#include "windowparts.h"

#include <QScreen>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(QMargins)
Q_DECLARE_METATYPE(std::function<void(QCustomPlot *)>)

// The plot that paints its layers straight onto the widget, against the
// library's own drawing through paint buffers.
class tst_TracePlot : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsTheLibrary_data();
    void drawsAsTheLibrary();
    void backgroundLeftUncovered_data();
    void backgroundLeftUncovered();
    void regionRepaintsAsWhole_data();
    void regionRepaintsAsWhole();
    void grabLeavesTheShownLine();
    void footprintOncePerTick_data();
    void footprintOncePerTick();
    void followsLayoutChanges_data();
    void followsLayoutChanges();
    void laidOutOnlyWhenChanged();
};

namespace {

QImage shown(QWidget &plot, const QSize &size)
{
    plot.resize(size);
    plot.show();
    if (!QTest::qWaitForWindowExposed(&plot))
        return {};
    return plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The same points drawn by the library's replot and by a TracePlot.
QPair<QImage, QImage> bothDrawings(const QVector<double> &values, const QSize &size,
                                   const std::function<void(QCustomPlot *)> &change = {})
{
    const QVector<double> keys = TraceData::keys(values.size());
    QCustomPlot library;
    TracePlot direct;
    for (QCustomPlot *plot : {&library, static_cast<QCustomPlot *>(&direct)}) {
        TracePlot::setUpTrace(plot, keys, values);
        if (change)
            change(plot);
    }
    library.resize(size);
    library.show();
    if (!QTest::qWaitForWindowExposed(&library))
        return {};
    library.replot(QCustomPlot::rpImmediateRefresh);
    const QImage libraryImage = library.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return {libraryImage, shown(direct, size)};
}

// The program's window, ticked through trace shapes as ticks at other rates,
// or worse input, leave the history, the history scrolling by one sample a
// tick.
class TickedWindow
{
public:
    static constexpr int TicksPerShape = 20;

    // With gaps, every third value is not a number, which no tick stores:
    // the plot is then handed the values and redrawn as a tick does.
    explicit TickedWindow(const QSize &size, bool gaps = false)
        : gaps(gaps)
    {
        window.resize(size);
        window.show();
    }

    // Each tick waits for the redraw it held back, if any, as the next tick
    // of the running program comes no sooner than that: false when one
    // never came.
    bool tickThrough(const QVector<double> &values, int ticks = TicksPerShape)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            if (gaps) {
                QVector<double> shown = values.mid(tick, MainWindow::SampleCount);
                for (int i = 2; i < shown.size(); i += 3)
                    shown[i] = qQNaN();
                plot->graph(0)->setData(TraceData::keys(shown.size()), shown, true);
                plot->redraw();
            } else {
                TraceData::setHistory(window, values.mid(tick, MainWindow::SampleCount - 1));
                parts.tick();
            }
            if (!HeldRedraw::painted(plot))
                return false;
        }
        return true;
    }

    // The plot's pixels as the window shows them: on a display server, read
    // back from it; on the offscreen platform, whose backing store is all
    // there is to show (and whose screen grabs ignore a scale factor), from
    // the backing store.
    QImage shown() const
    {
        const qreal ratio = plot->devicePixelRatioF();
        const QRect area(plot->mapTo(&window, QPoint()), plot->size());
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            const auto *store = static_cast<const QImage *>(window.backingStore()->paintDevice());
            const QRect pixels((QRectF(area).topLeft() * ratio).toPoint(), area.size() * ratio);
            return store->copy(pixels).convertToFormat(QImage::Format_RGB32);
        }
        return window.windowHandle()
                ->screen()
                ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
    }

    // The plot's pixels once it is painted whole: from the same data, at the
    // same place in the same window, so that even the antialiasing of a line
    // that leaves the plot's edges is computed alike.
    QImage wholeRepaint()
    {
        plot->repaint();
        return shown();
    }

    MainWindow window;
    WindowParts parts{window};
    TracePlot *plot = parts.plot();
    bool gaps;
};

} // namespace

void tst_TracePlot::drawsAsTheLibrary_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QSize>("size");
    const QVector<QSize> sizes = {QSize(261, 100), QSize(878, 503), QSize(1898, 1023)};
    QVector<TraceData::Shape> shapes = TraceData::shapes(MainWindow::SampleCount);
    shapes.prepend({"flat", QVector<double>(MainWindow::SampleCount, 0.0)});
    for (const TraceData::Shape &shape : shapes) {
        for (const QSize &size : sizes) {
            QTest::addRow("%s, %dx%d", shape.name, size.width(), size.height())
                    << shape.values << size;
        }
    }
}

void tst_TracePlot::drawsAsTheLibrary()
{
    QFETCH(QVector<double>, values);
    QFETCH(QSize, size);
    const auto [library, direct] = bothDrawings(values, size);
    QCOMPARE(direct.size(), size);
    QCOMPARE(PlotPixels::difference(direct, library).pixels, 0);
}

// Where the axis rectangle does not cover the widget, the widget's background
// shows. Over a background that shows through, antialiased edges blended in
// one step rather than two may round a few steps apart.
void tst_TracePlot::backgroundLeftUncovered_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QBrush>("rectBrush");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("margins") << QMargins(7, 5, 11, 3) << QBrush(Qt::black) << 0;
    QTest::newRow("translucent rect") << QMargins() << QBrush(QColor(0, 0, 255, 100)) << 3;
    QTest::newRow("no rect brush") << QMargins() << QBrush() << 3;
}

void tst_TracePlot::backgroundLeftUncovered()
{
    QFETCH(QMargins, margins);
    QFETCH(QBrush, rectBrush);
    QFETCH(int, tolerance);
    const auto [library, direct] = bothDrawings(
            TraceData::sampledAt(100, MainWindow::SampleCount), QSize(300, 120),
            [&](QCustomPlot *plot) {
                plot->setBackground(QColor(200, 40, 40));
                plot->axisRect()->setMargins(margins);
                plot->axisRect()->setBackground(rectBrush);
            });
    QCOMPARE(PlotPixels::difference(direct, library, tolerance).pixels, 0);
}

// Repainted region by region, tick after tick, through every trace shape and
// a resize, a palette change and a minimise and restore, the window shows
// what a whole repaint of the same data paints, pixel for pixel. Sizes are in
// device pixels, so that a run at a scale factor of 2 repaints as many.
void tst_TracePlot::regionRepaintsAsWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("resized");
    QTest::addColumn<bool>("gaps");
    QTest::addColumn<bool>("regions");
    const qreal ratio = qApp->devicePixelRatio();
    const auto logical = [ratio](int width, int height) {
        return (QSizeF(width, height) / ratio).toSize();
    };
    // Smaller windows are repainted whole, which must show the same.
    QTest::newRow("900x560") << logical(900, 560) << logical(1200, 700) << false << false;
    QTest::newRow("1920x1080") << logical(1920, 1080) << logical(1500, 1000) << false << false;
    QTest::newRow("3840x2160") << logical(3840, 2160) << logical(3000, 1900) << false << true;
    // Broken into pieces, the line takes more rectangles than a region may
    // have, and is repainted whole.
    QTest::newRow("3840x2160, gaps") << logical(3840, 2160) << logical(3000, 1900) << true
                                     << false;
}

void tst_TracePlot::regionRepaintsAsWhole()
{
    QFETCH(QSize, size);
    QFETCH(QSize, resized);
    QFETCH(bool, gaps);
    QFETCH(bool, regions);
    TickedWindow ticked(size, gaps);
    QVERIFY(QTest::qWaitForWindowExposed(&ticked.window));
    PaintCounter paints(ticked.plot);
    // Each change says whether it could be made.
    const QVector<std::function<bool()>> between = {
        [] { return true; },
        [&] {
            ticked.window.resize(resized);
            QCoreApplication::processEvents();
            return true;
        },
        [&] {
            ticked.window.setPalette(QPalette(QColor(40, 40, 60)));
            return true;
        },
        [&] {
            ticked.window.showMinimized();
            const bool drawn =
                    ticked.tickThrough(TraceData::alternating(MainWindow::SampleCount), 3);
            ticked.window.showNormal();
            return drawn && QTest::qWaitForWindowExposed(&ticked.window);
        },
        [] { return true; },
    };
    const QVector<TraceData::Shape> shapes =
            TraceData::shapes(MainWindow::SampleCount + TickedWindow::TicksPerShape);
    for (int i = 0; i < shapes.size(); ++i) {
        QVERIFY(between.at(i)());
        QVERIFY(ticked.tickThrough(shapes.at(i).values));
        const QImage shown = ticked.shown();
        QCOMPARE(shown.size(), ticked.plot->size() * ticked.plot->devicePixelRatioF());
        const PlotPixels::Difference differing =
                PlotPixels::difference(shown, ticked.wholeRepaint());
        QVERIFY2(differing.pixels == 0,
                 qPrintable(QStringLiteral("%1 pixels differ after the %2 trace")
                                    .arg(differing.pixels)
                                    .arg(shapes.at(i).name)));
    }
    // Else the test has shown nothing of regions.
    QCOMPARE(paints.partial() > 0, regions);
}

// A grab paints the plot into an image of its own, which the window never
// shows: the next region repaint still covers the line the window shows.
// Here that line is a cosine and the grabbed one a flat line apart from the
// next, so that a plot that took the grab for what is shown would repaint
// only the two flat lines, and leave the cosine.
void tst_TracePlot::grabLeavesTheShownLine()
{
    const qreal ratio = qApp->devicePixelRatio();
    TickedWindow ticked((QSizeF(3840, 2160) / ratio).toSize());
    QVERIFY(QTest::qWaitForWindowExposed(&ticked.window));
    const int count = MainWindow::SampleCount + TickedWindow::TicksPerShape;
    QVERIFY(ticked.tickThrough(TraceData::sampledAt(30, count)));
    const QVector<double> flat(MainWindow::SampleCount, 0.9);
    ticked.plot->graph(0)->setData(TraceData::keys(flat.size()), flat, true);
    ticked.plot->grab();
    QVERIFY(ticked.tickThrough(QVector<double>(count, -0.9), 1));
    const QImage shown = ticked.shown();
    const PlotPixels::Difference differing =
            PlotPixels::difference(shown, ticked.wholeRepaint());
    QVERIFY2(differing.pixels == 0,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differing.pixels)));
}

// The line's footprint is worked out once for each state of the data, though
// both the redraw and its paint ask for it; never where regions do not pay.
void tst_TracePlot::footprintOncePerTick_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("gaps");
    QTest::addColumn<int>("perTick");
    QTest::newRow("900x560") << QSize(900, 560) << false << 0;
    QTest::newRow("3840x2160") << QSize(3840, 2160) << false << 1;
    QTest::newRow("3840x2160, gaps") << QSize(3840, 2160) << true << 1;
}

void tst_TracePlot::footprintOncePerTick()
{
    QFETCH(QSize, size);
    QFETCH(bool, gaps);
    QFETCH(int, perTick);
    TickedWindow ticked(size, gaps);
    QVERIFY(QTest::qWaitForWindowExposed(&ticked.window));
    const QVector<double> values =
            TraceData::sampledAt(30, MainWindow::SampleCount + TickedWindow::TicksPerShape);
    QVERIFY(ticked.tickThrough(values, 1));
    const int before = ticked.plot->footprintComputations();
    QVERIFY(ticked.tickThrough(values.mid(1)));
    QCOMPARE(ticked.plot->footprintComputations() - before,
             perTick * TickedWindow::TicksPerShape);
}

// Laid out once and painted again after a change, the plot shows what the
// library draws after the same change.
void tst_TracePlot::followsLayoutChanges_data()
{
    QTest::addColumn<std::function<void(QCustomPlot *)>>("change");
    QTest::newRow("value range") << std::function<void(QCustomPlot *)>(
            [](QCustomPlot *plot) { plot->yAxis->setRange(-0.4, 1.6); });
    QTest::newRow("key range") << std::function<void(QCustomPlot *)>(
            [](QCustomPlot *plot) { plot->xAxis->setRange(-40, 300); });
    QTest::newRow("margins, replotted") << std::function<void(QCustomPlot *)>(
            [](QCustomPlot *plot) {
                plot->axisRect()->setMargins(QMargins(30, 10, 20, 25));
                plot->replot();
            });
    QTest::newRow("labelled axes, replotted") << std::function<void(QCustomPlot *)>(
            [](QCustomPlot *plot) {
                plot->axisRect()->setAutoMargins(QCP::msAll);
                plot->xAxis->setVisible(true);
                plot->yAxis->setVisible(true);
                plot->xAxis->setTickLabels(true);
                plot->yAxis->setTickLabels(true);
                plot->xAxis->setBasePen(QPen(Qt::white));
                plot->replot();
            });
}

void tst_TracePlot::followsLayoutChanges()
{
    QFETCH(std::function<void(QCustomPlot *)>, change);
    const QVector<double> values = TraceData::sampledAt(30, MainWindow::SampleCount);
    const auto [library, direct] = bothDrawings(values, QSize(400, 250));
    QCOMPARE(PlotPixels::difference(direct, library).pixels, 0);
    QCustomPlot changedLibrary;
    TracePlot changed;
    for (QCustomPlot *plot : {&changedLibrary, static_cast<QCustomPlot *>(&changed)})
        TracePlot::setUpTrace(plot, TraceData::keys(values.size()), values);
    const QImage before = shown(changed, QSize(400, 250));
    change(&changed);
    const QImage after = changed.grab().toImage().convertToFormat(QImage::Format_RGB32);
    change(&changedLibrary);
    changedLibrary.resize(changed.size());
    changedLibrary.replot(QCustomPlot::rpImmediateRefresh);
    const QImage expected =
            changedLibrary.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(PlotPixels::difference(before, expected).pixels > 0);
    QCOMPARE(PlotPixels::difference(after, expected).pixels, 0);
}

// Ticks that change only the data lay nothing out; a resize does, once.
void tst_TracePlot::laidOutOnlyWhenChanged()
{
    for (const QSize &size : {QSize(900, 560), QSize(3840, 2160)}) {
        TickedWindow ticked(size);
        QVERIFY(QTest::qWaitForWindowExposed(&ticked.window));
        const QVector<double> values =
                TraceData::sampledAt(30, MainWindow::SampleCount + 2 * TickedWindow::TicksPerShape);
        QVERIFY(ticked.tickThrough(values, 1));
        QSignalSpy layouts(ticked.plot, &QCustomPlot::afterLayout);
        QVERIFY(ticked.tickThrough(values.mid(1)));
        QCOMPARE(layouts.count(), 0);
        ticked.window.resize(size - QSize(50, 30));
        QCoreApplication::processEvents();
        QVERIFY(ticked.tickThrough(values.mid(1 + TickedWindow::TicksPerShape)));
        QCOMPARE(layouts.count(), 1);
    }
}

QTEST_MAIN(tst_TracePlot)
#include "tst_traceplot.moc"
