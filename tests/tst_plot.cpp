// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "plotpixels.h"
#include "windowparts.h"

#include <QResource>
#include <QtTest>
#include <qcustomplot.h>

using namespace PlotPixels;

class tst_Plot : public QObject
{
    Q_OBJECT

private slots:
    void graphAndAxes();
    void rectAndPen();
    void initialHistory();
    void flatLine_data();
    void flatLine();
    void levelLineWhole_data();
    void levelLineWhole();
    void iconResource();

private:
    static QImage grabPlot(MainWindow &window);
    static QString levelLineFlaw(const QImage &image);
};

QImage tst_Plot::grabPlot(MainWindow &window)
{
    QCustomPlot *plot = WindowParts(window).plot();
    return plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a level line is not the same in every column, edges included (the
// same rows, those inside full trace green): none when it is.
QString tst_Plot::levelLineFlaw(const QImage &image)
{
    const QVector<ColumnSpan> spans = traceColumns(image);
    const ColumnSpan middle = spans[image.width() / 2];
    if (middle.top < 0)
        return QStringLiteral("no line");
    for (int x = 0; x < image.width(); ++x) {
        bool whole = spans[x].top == middle.top && spans[x].bottom == middle.bottom;
        for (int y = middle.top + 1; y < middle.bottom; ++y)
            whole = whole && isTrace(image.pixel(x, y));
        if (!whole)
            return QStringLiteral("column %1").arg(x);
    }
    return QString();
}

void tst_Plot::graphAndAxes()
{
    MainWindow window;
    QCustomPlot *plot = WindowParts(window).plot();

    QCOMPARE(plot->graphCount(), 1);
    QCOMPARE(plot->plottableCount(), 1);
    QCOMPARE(plot->axisRectCount(), 1);
    QCPGraph *graph = plot->graph(0);
    QCOMPARE(graph->keyAxis(), plot->xAxis);
    QCOMPARE(graph->valueAxis(), plot->yAxis);
    QCOMPARE(plot->xAxis->axisType(), QCPAxis::atBottom);
    QCOMPARE(plot->yAxis->axisType(), QCPAxis::atLeft);

    QCOMPARE(plot->xAxis->range().lower, 0.0);
    QCOMPARE(plot->xAxis->range().upper, double(MainWindow::SampleCount - 1));
    QCOMPARE(plot->yAxis->range().lower, -1.1);
    QCOMPARE(plot->yAxis->range().upper, 1.1);
    QVERIFY(!plot->xAxis->grid()->visible());
    QVERIFY(!plot->yAxis->grid()->visible());

    // No axis is drawn: on the black field an axis would show only over the trace.
    QVERIFY(!plot->xAxis->visible());
    QVERIFY(!plot->yAxis->visible());
    // Library defaults the window relies on.
    QVERIFY(!plot->xAxis2->visible());
    QVERIFY(!plot->yAxis2->visible());
    QVERIFY(!plot->legend->visible());
    QCOMPARE(plot->interactions(), QCP::Interactions());
    QVERIFY(plot->plottingHints().testFlag(QCP::phImmediateRefresh));
}

void tst_Plot::rectAndPen()
{
    MainWindow window;
    QCustomPlot *plot = WindowParts(window).plot();
    QCPAxisRect *rect = plot->axisRect(0);

    QCOMPARE(rect->autoMargins(), QCP::MarginSides(QCP::msNone));
    QCOMPARE(rect->margins(), QMargins(0, 0, 0, 0));
    QCOMPARE(rect->backgroundBrush().style(), Qt::SolidPattern);
    QCOMPARE(rect->backgroundBrush().color(), QColor(Qt::black));

    const QPen pen = plot->graph(0)->pen();
    QCOMPARE(pen.color(), QColor(0, 200, 0, 255));
    QCOMPARE(pen.brush().style(), Qt::SolidPattern);
    QCOMPARE(pen.widthF(), 2.0);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    QCOMPARE(plot->graph(0)->lineStyle(), QCPGraph::lsLine);
}

void tst_Plot::initialHistory()
{
    MainWindow window;
    QCustomPlot *plot = WindowParts(window).plot();
    QSharedPointer<QCPGraphDataContainer> data = plot->graph(0)->data();

    QCOMPARE(data->size(), MainWindow::SampleCount);
    for (int i = 0; i < data->size(); ++i) {
        QCOMPARE(data->at(i)->key, double(i));
        QCOMPARE(data->at(i)->value, 0.0);
    }
    QCOMPARE(data->at(MainWindow::SampleCount - 1)->key, double(MainWindow::SampleCount - 1));
}

void tst_Plot::flatLine_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("default size") << QSize();
    QTest::newRow("wide") << QSize(900, 300);
    QTest::newRow("tall") << QSize(400, 700);
}

void tst_Plot::flatLine()
{
    QFETCH(QSize, windowSize);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (windowSize.isValid()) {
        window.resize(windowSize);
        QTRY_COMPARE(window.size(), windowSize);
    }
    QCustomPlot *plot = WindowParts(window).plot();
    const QImage image = grabPlot(window);
    QCOMPARE(image.size(), plot->size());
    if (windowSize.isValid())
        QVERIFY(image.width() > windowSize.width() - 30);

    const int w = image.width();
    const int h = image.height();
    QVERIFY(isBlack(image.pixel(0, 0)));
    QVERIFY(isBlack(image.pixel(w - 1, 0)));
    QVERIFY(isBlack(image.pixel(0, h - 1)));
    QVERIFY(isBlack(image.pixel(w - 1, h - 1)));

    // The first columns too, over which the left axis's base line and its
    // tick at 0 would lie.
    QCOMPARE(levelLineFlaw(image), QString());
    const ColumnSpan middle = traceColumns(image)[w / 2];
    QVERIFY(middle.top >= h / 2 - 2);
    QVERIFY(middle.bottom <= h / 2 + 1);
    QCOMPARE(foreignPixels(image), 0);
    QVERIFY(isTrace(image.pixel(w / 2, h / 2)) || isTrace(image.pixel(w / 2, h / 2 - 1)));
    QVERIFY(isTrace(image.pixel(w - 1, h / 2)) || isTrace(image.pixel(w - 1, h / 2 - 1)));

    int away = 0;
    for (int y = 0; y < h; ++y) {
        if (qAbs(y - h / 2) > 3)
            away += !isBlack(image.pixel(w / 3, y)) + !isBlack(image.pixel(w - 1, y));
    }
    QCOMPARE(away, 0);
}

void tst_Plot::levelLineWhole_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("at the trough") << -1.0;
    QTest::newRow("at the crest") << 1.0;
    QTest::newRow("at 0.5") << 0.5;
}

// No axis line or tick is drawn over a level line, where it runs near the
// bottom edge either.
void tst_Plot::levelLineWhole()
{
    QFETCH(double, value);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCustomPlot *plot = WindowParts(window).plot();
    QVector<double> keys;
    for (int i = 0; i < MainWindow::SampleCount; ++i)
        keys.append(i);
    plot->graph(0)->setData(keys, QVector<double>(MainWindow::SampleCount, value));
    plot->replot();
    QCOMPARE(levelLineFlaw(grabPlot(window)), QString());
}

void tst_Plot::iconResource()
{
    QResource resource(QStringLiteral(":/Images/teste.png"));
    QVERIFY(resource.isValid());
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);

    const QImage icon(QStringLiteral(":/Images/teste.png"));
    QCOMPARE(icon.size(), QSize(340, 431));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(icon.format(), QImage::Format_ARGB32);
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(339, 430)), 0);

    const QRgb centre = icon.pixel(170, 215);
    QCOMPARE(qAlpha(centre), 255);
    QVERIFY(qRed(centre) > 200 && qBlue(centre) > qGreen(centre));

    MainWindow window;
    const QImage shown = window.windowIcon().pixmap(QSize(340, 431)).toImage()
            .convertToFormat(QImage::Format_ARGB32);
    const QImage expected = icon.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            differing += qAbs(qAlpha(shown.pixel(x, y)) - qAlpha(expected.pixel(x, y))) > 1;
    }
    QCOMPARE(differing, 0);
}

QTEST_MAIN(tst_Plot)
#include "tst_plot.moc"
