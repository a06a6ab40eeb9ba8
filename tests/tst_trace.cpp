// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heldredraw.h"
#include "mainwindow.h"
#include "paintcounter.h"
#include "plotpixels.h"
#include "tracedata.h"
#include "windowparts.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtMath>
#include <QtTest>
#include <qcustomplot.h>

#include <cmath>

using namespace PlotPixels;
using TraceData::plottedKeys;
using TraceData::plottedValues;

namespace {

// The sample's recipe as it is laid down, operation for operation: frequency
// times 2π first, then times t, and the C library's cos. Comparing with it is
// a conformance check of that recipe, whose order is mandated down to the
// last bit; what the sample is worth is told by the texts it is shown as.
double sampleAt(int millisecond)
{
    return std::cos((1.0 * (2 * M_PI)) * (millisecond / 1000.0));
}

} // namespace

// A shown window and its parts.
class TraceFixture
{
public:
    TraceFixture() { window.show(); }

    MainWindow window;
    WindowParts parts{window};
};

class tst_Trace : public QObject
{
    Q_OBJECT

private slots:
    void timerAtRest();
    void sample_data();
    void sample();
    void historySlides();
    void tickReadsTheClock();
    void buttons();
    void restartKeepsRate();
    void scrollingPixels();
};

void tst_Trace::timerAtRest()
{
    TraceFixture f;
    const QList<QTimer *> timers = f.window.findChildren<QTimer *>(QString(),
                                                                   Qt::FindDirectChildrenOnly);
    QCOMPARE(timers.size(), 1);
    QCOMPARE(f.parts.timer()->parent(), &f.window);
    QVERIFY(!f.parts.timer()->isActive());
    QVERIFY(!f.parts.timer()->isSingleShot());
    QCOMPARE(f.parts.timer()->timerType(), Qt::PreciseTimer);
    QTest::qWait(50);
    QCOMPARE(f.parts.field()->text(), QString());
}

void tst_Trace::sample_data()
{
    QTest::addColumn<int>("millisecond");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << "1";
    QTest::newRow("1") << 1 << "0.99998";
    QTest::newRow("100") << 100 << "0.809017";
    QTest::newRow("250") << 250 << "6.12323e-17";
    QTest::newRow("500") << 500 << "-1";
    QTest::newRow("750") << 750 << "-1.83697e-16";
    QTest::newRow("999") << 999 << "0.99998";
}

void tst_Trace::sample()
{
    QFETCH(int, millisecond);
    QFETCH(QString, text);

    TraceFixture f;
    const double v = f.window.appendSample(millisecond / 1000.0);
    QCOMPARE(QString::number(v, 'g', 6), text);
    QCOMPARE(v, sampleAt(millisecond));
    // Across the wrap from 999 to 0 the trace does not jump.
    QVERIFY(qAbs(v - sampleAt((millisecond + 1) % 1000)) < 0.007);

    // The sample became the newest element; the next tick moves it one down.
    f.parts.tick();
    const QVector<double> values = plottedValues(f.parts.plot());
    QCOMPARE(values.size(), MainWindow::SampleCount);
    QCOMPARE(values.at(412), v);
    QCOMPARE(f.parts.field()->text(), QString::number(values.last(), 'g', 6));
}

void tst_Trace::historySlides()
{
    TraceFixture f;
    QVector<double> keys;
    for (int i = 0; i < MainWindow::SampleCount; ++i)
        keys.append(i);
    QVector<double> before = plottedValues(f.parts.plot());

    for (int n = 1; n <= MainWindow::SampleCount; ++n) {
        f.parts.tick();
        const QVector<double> after = plottedValues(f.parts.plot());
        QCOMPARE(after.size(), MainWindow::SampleCount);
        QCOMPARE(after.mid(0, MainWindow::SampleCount - 1), before.mid(1));
        QCOMPARE(f.parts.field()->text(), QString::number(after.last(), 'g', 6));
        if (n == 1 || n == MainWindow::SampleCount)
            QCOMPARE(plottedKeys(f.parts.plot()), keys);
        before = after;
    }
    QVERIFY(!before.contains(0.0));
}

// The tick samples the millisecond of the clock at which it runs. What is
// sampled at each millisecond is the window's own appendSample(), whose values
// sample() checks: this test is about the clock alone.
void tst_Trace::tickReadsTheClock()
{
    MainWindow reference;
    QVector<double> atMillisecond;
    for (int millisecond = 0; millisecond < 1000; ++millisecond)
        atMillisecond.append(reference.appendSample(millisecond / 1000.0));

    TraceFixture f;
    for (int round = 0; round < 50; ++round) {
        const int first = QTime::currentTime().msec();
        f.parts.tick();
        const int last = QTime::currentTime().msec();
        const double newest = plottedValues(f.parts.plot()).last();

        bool matched = false;
        const int span = (last - first + 1000) % 1000;
        for (int step = 0; step <= span && !matched; ++step)
            matched = newest == atMillisecond.at((first + step) % 1000);
        QVERIFY2(matched, qPrintable(QStringLiteral("%1 not sampled between ms %2 and %3")
                                             .arg(newest).arg(first).arg(last)));
        QTest::qWait(3);
    }
}

void tst_Trace::buttons()
{
    TraceFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    PaintCounter replots(f.parts.plot());

    // "Para" while stopped changes nothing.
    QTest::mouseClick(f.parts.stopButton(), Qt::LeftButton);
    QTest::qWait(60);
    QVERIFY(!f.parts.timer()->isActive());
    QCOMPARE(replots.count(), 0);
    QCOMPARE(f.parts.field()->text(), QString());

    QTest::mouseClick(f.parts.startButton(), Qt::LeftButton);
    QVERIFY(f.parts.timer()->isActive());
    QCOMPARE(f.parts.timer()->interval(), 10);
    QTRY_VERIFY(!f.parts.field()->text().isEmpty());
    QTRY_VERIFY(replots.count() > 5);

    QTest::mouseClick(f.parts.stopButton(), Qt::LeftButton);
    QVERIFY(!f.parts.timer()->isActive());
    // The last tick's redraw, if painting held it back, is still painted.
    QVERIFY(HeldRedraw::painted(f.parts.plot()));
    const QString frozenText = f.parts.field()->text();
    const QVector<double> frozenValues = plottedValues(f.parts.plot());
    const QImage frozenImage = f.parts.plot()->grab().toImage();
    replots.clear();
    QTest::qWait(150);
    QCOMPARE(replots.count(), 0);
    QCOMPARE(f.parts.field()->text(), frozenText);
    QCOMPARE(plottedValues(f.parts.plot()), frozenValues);
    QCOMPARE(f.parts.plot()->grab().toImage(), frozenImage);

    QTest::mouseClick(f.parts.stopButton(), Qt::LeftButton);
    QVERIFY(!f.parts.timer()->isActive());

    QTest::mouseClick(f.parts.startButton(), Qt::LeftButton);
    QVERIFY(f.parts.timer()->isActive());
    QTRY_VERIFY(replots.count() > 5);
    QVERIFY(plottedValues(f.parts.plot()) != frozenValues);
}

void tst_Trace::restartKeepsRate()
{
    TraceFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    PaintCounter replots(f.parts.plot());

    QTest::mouseClick(f.parts.startButton(), Qt::LeftButton);
    QTest::mouseClick(f.parts.startButton(), Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    replots.clear();
    QTest::qWait(500);
    const qint64 elapsed = clock.elapsed();
    const int ticks = replots.count();

    // One timer at 10 ms gives at most about elapsed / 10 redraws; a second
    // timer or a second connection would give twice as many.
    QVERIFY(ticks > 0);
    QVERIFY2(ticks <= elapsed * 13 / 100 + 3,
             qPrintable(QStringLiteral("%1 redraws in %2 ms").arg(ticks).arg(elapsed)));
    QCOMPARE(f.parts.timer()->interval(), 10);
}

void tst_Trace::scrollingPixels()
{
    TraceFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.window.resize(600, 400);
    QTRY_COMPARE(f.window.size(), QSize(600, 400));

    // A cycle and a half of samples, as a running timer would give them.
    const int fresh = 150;
    for (int i = 0; i < fresh - 1; ++i)
        f.window.appendSample((i * 10 % 1000) / 1000.0);
    f.parts.tick();

    const QImage image = f.parts.plot()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const QVector<ColumnSpan> spans = traceColumns(image);
    const int boundary = w * (MainWindow::SampleCount - fresh) / (MainWindow::SampleCount - 1);

    int highest = h;
    int lowest = -1;
    for (int x = boundary + 3; x < w; ++x) {
        QVERIFY(spans[x].top >= 0);
        highest = qMin(highest, spans[x].top);
        lowest = qMax(lowest, spans[x].bottom);
    }
    QVERIFY2(highest <= h / 10, qPrintable(QString::number(highest)));
    QVERIFY2(lowest >= h * 9 / 10, qPrintable(QString::number(lowest)));

    for (int x = 1; x < boundary - 3; ++x) {
        QVERIFY(spans[x].top >= h / 2 - 2);
        QVERIFY(spans[x].bottom <= h / 2 + 1);
    }
    QCOMPARE(foreignPixels(image), 0);
}

QTEST_MAIN(tst_Trace)
#include "tst_trace.moc"
