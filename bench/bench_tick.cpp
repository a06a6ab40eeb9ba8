// What one tick costs, against what any redraw of the same plot costs and
// against a plain QPainter drawing of the same trace, at several window sizes.
// Variants are interleaved call by call, in turns that rotate, and the medians
// of several rounds reported, so that the ratios hold on a noisy machine.
// Before each turn the history is refilled as the running program has it at
// 100 ticks a second, so that all variants draw the trace of the real program,
// whatever the time between the benchmark's own calls.
//
//   bench_tick [--rounds N] [--iterations N]
//
// Lines starting with "csv," are read by bench_chart to draw the chart.

#include "mainwindow.h"
#include "referencetrace.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <QTime>
#include <QtMath>
#include <QtTest>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

struct Variant
{
    std::function<void()> run;
    std::function<void()> prepare; // untimed, before each call
    QVector<double> perRound;      // microseconds per call
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// One round: the variants take turns call by call, so that whatever else the
// machine does falls on all of them alike, and the first of each turn rotates,
// so that none always finds the caches warmed by another.
void measureRound(QVector<Variant> &variants, int iterations,
                  const std::function<void()> &beforeTurn)
{
    const int count = variants.size();
    QVector<qint64> nanoseconds(count);
    QElapsedTimer clock;
    for (int i = 0; i < iterations; ++i) {
        beforeTurn();
        for (int turn = 0; turn < count; ++turn) {
            Variant &variant = variants[(i + turn) % count];
            if (variant.prepare)
                variant.prepare();
            clock.start();
            variant.run();
            nanoseconds[(i + turn) % count] += clock.nsecsElapsed();
        }
    }
    for (int v = 0; v < variants.size(); ++v)
        variants[v].perRound.append(nanoseconds.at(v) / 1000.0 / iterations);
}

// The history as ticks 10 ms apart leave it, ending where the clock is now, so
// that the next tick's sample continues it. Returns the samples appended: all
// but the oldest of what the next tick will plot.
QVector<double> refillHistory(MainWindow &window)
{
    QVector<double> samples;
    const int now = QTime::currentTime().msec();
    for (int age = MainWindow::SampleCount - 1; age > 0; --age)
        samples.append(window.appendSample(((now - 10 * age) % 1000 + 1000) % 1000 / 1000.0));
    return samples;
}

QVector<double> plottedValues(const QCustomPlot *plot)
{
    QVector<double> values;
    for (const QCPGraphData &point : *plot->graph(0)->data())
        values.append(point.value);
    return values;
}

bool measureSize(const QSize &windowSize, int rounds, int iterations)
{
    MainWindow window;
    if (windowSize.isValid())
        window.resize(windowSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QCoreApplication::processEvents();

    auto *plot = window.findChild<QCustomPlot *>("customPlot");
    auto *lineEdit = window.findChild<QLineEdit *>("lineEdit");
    auto *timer = window.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);

    window.findChild<QPushButton *>("pushButton")->click();

    ReferenceTrace reference;
    reference.resize(plot->size());
    reference.show();
    if (!QTest::qWaitForWindowExposed(&reference))
        return false;

    // The tick arrives exactly as from the event loop: a timer event to the
    // window's own timer, whose timeout() reaches the slot.
    QTimerEvent tickEvent(timer->timerId());
    // The floor redraws the plot in the state a tick leaves it in, the same
    // trace and its newest value in the field; only the text update and the
    // redraw are timed, the trace is handed over beforehand.
    QVector<double> keys;
    for (int i = 0; i < MainWindow::SampleCount; ++i)
        keys.append(i);
    QVector<double> history;
    QString newestText;
    const auto advanceTrace = [&] {
        QVector<double> values = history;
        values.append(std::cos(2 * M_PI * QTime::currentTime().msec() / 1000.0));
        plot->graph(0)->setData(keys, values, true);
        newestText = QString::number(values.last(), 'g', 6);
    };
    QVector<Variant> variants = {
        {[&] { QCoreApplication::sendEvent(timer, &tickEvent); }, {}, {}},
        {[&] {
             lineEdit->setText(newestText);
             plot->replot(QCustomPlot::rpRefreshHint);
         },
         advanceTrace, {}},
        {[&] { reference.repaint(); }, [&] { reference.setValues(plottedValues(plot)); }, {}},
    };

    const auto refill = [&] { history = refillHistory(window); };
    measureRound(variants, iterations / 4 + 1, refill);
    for (Variant &variant : variants)
        variant.perRound.clear();

    for (int round = 0; round < rounds; ++round)
        measureRound(variants, iterations, refill);

    const double tick = median(variants[0].perRound);
    const double floor = median(variants[1].perRound);
    const double ref = median(variants[2].perRound);
    std::printf("%4dx%-4d window, plot %4dx%-4d  tick %8.1f us  floor %8.1f us  "
                "reference %8.1f us  tick/floor %.3f  floor/reference %.2f\n",
                window.width(), window.height(), plot->width(), plot->height(), tick, floor,
                ref, tick / floor, floor / ref);
    std::printf("csv,%d,%d,%d,%d,%.2f,%.2f,%.2f\n", window.width(), window.height(),
                plot->width(), plot->height(), tick, floor, ref);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption roundsOption("rounds", "Rounds of all variants.", "N", "11");
    QCommandLineOption iterationsOption("iterations", "Calls per variant and round.", "N",
                                        "100");
    parser.addOptions({roundsOption, iterationsOption});
    parser.process(app);
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    const int iterations = qMax(1, parser.value(iterationsOption).toInt());

    std::printf("median of %d rounds x %d calls, microseconds per call\n", rounds, iterations);
    for (const QSize &size : {QSize(), QSize(900, 560), QSize(1920, 1080)}) {
        if (!measureSize(size, rounds, iterations)) {
            std::fprintf(stderr, "the window was never shown\n");
            return 1;
        }
    }
    return 0;
}
