#include "mainwindow.h"
#include "plotpixels.h"
#include "traceplot.h"
#include "tracedata.h"

#include <QtTest>

Q_DECLARE_METATYPE(QMargins)

// The plot that paints its layers straight onto the widget, against the
// library's own drawing through paint buffers.
class TestTracePlot : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsTheLibrary_data();
    void drawsAsTheLibrary();
    void backgroundLeftUncovered_data();
    void backgroundLeftUncovered();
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

} // namespace

void TestTracePlot::drawsAsTheLibrary_data()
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

void TestTracePlot::drawsAsTheLibrary()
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
void TestTracePlot::backgroundLeftUncovered_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QBrush>("rectBrush");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("margins") << QMargins(7, 5, 11, 3) << QBrush(Qt::black) << 0;
    QTest::newRow("translucent rect") << QMargins() << QBrush(QColor(0, 0, 255, 100)) << 3;
    QTest::newRow("no rect brush") << QMargins() << QBrush() << 3;
}

void TestTracePlot::backgroundLeftUncovered()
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

QTEST_MAIN(TestTracePlot)
#include "tst_traceplot.moc"
