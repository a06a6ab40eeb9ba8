// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What one tick costs, for traces of five shapes at four window sizes, against
// the floor (one fill of the frame and the line alone), the plotting
// library's own redraw with its defaults (how the program drew before it
// painted straight onto its widget), and two other plotting libraries drawing
// the same trace, where they are installed.
//
// Beside the tick, "plot" does what the other libraries' calls do: it hands
// the plot the trace and redraws it, without the value field; "field" sets
// the value field's text as the tick does and paints what that marked.
//
// Each variant's calls run in a block, a few untimed calls first, the first
// block rotating from round to round, and the medians of several rounds are
// reported with the least and the most, so that no variant starts with
// caches another has just emptied and the ratios hold on a noisy machine.
// Every call waits first as the program's paints wait for their budget (see
// PaintBudget): each variant for its own last call, so that none runs back to
// back while another finds its caches cooled by a sleep. A ratio is worked
// out within each round, of two variants measured side by side. Before each
// call the history is set to the shape, as ticks at that rate (or that
// input) leave it. The library's redraw with its defaults is timed apart, a
// few calls at most, since one call for the steepest shapes takes seconds.
// Last, for each shape, how many pixels of the program's picture differ from
// that of the library's defaults.
//
//   bench_tick [--rounds N] [--iterations N] [--sizes default,900x560,...] [--shapes N]
//
// Lines starting with "csv," are read by bench_chart to draw the chart.

#include "fieldtext.h"
#include "floortrace.h"
#include "heldredraw.h"
#include "mainwindow.h"
#include "paintbudget.h"
#include "plotpixels.h"
#include "sentregion.h"
#include "tracedata.h"
#include "traceplot.h"
#include "windowparts.h"
#ifdef MINHATELA_BENCH_QTCHARTS
#include "chartstrace.h"
#endif
#ifdef MINHATELA_BENCH_QWT
#include "qwttrace.h"
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

struct Variant
{
    Variant(const char *name, std::function<void()> run, bool program = false)
        : name(name)
        , run(std::move(run))
        , program(program)
    {
    }

    const char *name;
    std::function<void()> run;
    // Whether the call paces itself with the plot's own budget; the others
    // are paced by one of their own, by the same rule.
    bool program;
    QVector<double> perRound; // microseconds per call
    SentRegion::Sent sent;    // to the display, over all calls
    int calls = 0;
    PaintBudget budget;

    void clear()
    {
        perRound.clear();
        sent = {};
        calls = 0;
    }
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// The median of a round's figures, the least and the most.
struct Spread
{
    double median = 0;
    double least = 0;
    double most = 0;
};

Spread spread(const QVector<double> &values)
{
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return {median(values), *least, *most};
}

// One round: each variant's calls run back to back in a block, after
// WarmCalls untimed ones, so that each finds its own caches as it left them,
// as the program's ticks do, rather than emptied by the variant before; the
// first block rotates from round to round, so that whatever else the machine
// does falls on all variants alike. beforeCall, untimed, sets the trace up
// again for the variant of that index and waits for the plot's budget; a
// variant not of the program waits for its own.
void measureRound(QVector<Variant> &variants, int round, int iterations,
                  const std::function<void(int)> &beforeCall, SentRegion &sent)
{
    constexpr int WarmCalls = 2;
    const int count = variants.size();
    QElapsedTimer clock;
    for (int block = 0; block < count; ++block) {
        const int index = (round + block) % count;
        Variant &variant = variants[index];
        const auto call = [&] {
            beforeCall(index);
            if (!variant.program) {
                if (const int wait = variant.budget.msecsUntilAllowed())
                    QTest::qSleep(wait);
            }
            clock.start();
            if (!variant.program)
                variant.budget.started();
            variant.run();
            if (!variant.program)
                variant.budget.finished();
            return clock.nsecsElapsed();
        };
        for (int i = 0; i < WarmCalls; ++i)
            call();
        qint64 nanoseconds = 0;
        sent.take();
        for (int i = 0; i < iterations; ++i) {
            nanoseconds += call();
            const SentRegion::Sent taken = sent.take();
            variant.sent.pixels += taken.pixels;
            variant.sent.rectangles += taken.rectangles;
            ++variant.calls;
        }
        variant.perRound.append(nanoseconds / 1000.0 / iterations);
    }
}

// Round by round, the first variant's cost over the cheapest of the others'.
QVector<double> ratios(const Variant &variant, const QVector<const Variant *> &others)
{
    QVector<double> perRound;
    for (int round = 0; round < variant.perRound.size(); ++round) {
        double cheapest = others.first()->perRound.at(round);
        for (const Variant *other : others)
            cheapest = std::min(cheapest, other->perRound.at(round));
        perRound.append(variant.perRound.at(round) / cheapest);
    }
    return perRound;
}

template <typename Widget>
bool shownAt(Widget &widget, const QSize &size)
{
    widget.resize(size);
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

// Microseconds per call of the library's own redraw with its defaults: paint
// buffers and one polyline. At most three calls, fewer once they add up to
// more than two seconds.
double libraryDefaultsMicroseconds(QCustomPlot &plot, const QVector<double> &values)
{
    QVector<double> times;
    QElapsedTimer total;
    total.start();
    while (times.size() < 3 && (times.isEmpty() || total.elapsed() < 2000)) {
        plot.graph(0)->setData(TraceData::keys(values.size()), values, true);
        QElapsedTimer clock;
        clock.start();
        plot.replot(QCustomPlot::rpRefreshHint);
        times.append(clock.nsecsElapsed() / 1000.0);
    }
    return median(times);
}

// How the program's picture of the values differs from the library's
// defaults' picture.
PlotPixels::Difference differenceToLibraryDefaults(TracePlot &plot, QCustomPlot &defaults,
                                                   const QVector<double> &values)
{
    plot.graph(0)->setData(TraceData::keys(values.size()), values, true);
    defaults.graph(0)->setData(TraceData::keys(values.size()), values, true);
    defaults.replot(QCustomPlot::rpImmediateRefresh);
    return PlotPixels::difference(
            plot.grab().toImage().convertToFormat(QImage::Format_RGB32),
            defaults.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

bool measureSize(const QSize &windowSize, int rounds, int iterations, int shapeCount)
{
    MainWindow window;
    if (windowSize.isValid())
        window.resize(windowSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QCoreApplication::processEvents();
    const WindowParts parts(window);
    TracePlot *plot = parts.plot();
    QTimer *timer = parts.timer();
    parts.startButton()->click();
    // The tick arrives exactly as from the event loop: a timer event to the
    // window's own timer, whose timeout() reaches the slot.
    QTimerEvent tickEvent(timer->timerId());

    const int count = MainWindow::SampleCount;
    const QSize plotSize = plot->size();
    FloorTrace floor;
    QCustomPlot defaults;
    TracePlot::setUpTrace(&defaults, TraceData::keys(count), QVector<double>(count));
    defaults.setPlottingHints(QCP::phImmediateRefresh | QCP::phCacheLabels);
    if (!shownAt(floor, plotSize) || !shownAt(defaults, plotSize))
        return false;

    QVector<double> trace;
    QVector<QString> fieldTexts;
    int fieldCalls = 0;
    QLineEdit *field = parts.field();
    // The whole tick is the tick with the whole plot marked for painting, so
    // that its redraw paints and sends the whole plot: how the program redrew
    // before it repainted only what changed.
    QVector<Variant> variants = {
        {"tick", [&] { QCoreApplication::sendEvent(timer, &tickEvent); }, true},
        {"whole tick",
         [&] {
             plot->update();
             QCoreApplication::sendEvent(timer, &tickEvent);
         },
         true},
        // What the other libraries' calls do: the plot handed the trace and
        // redrawn, without the value field.
        {"plot",
         [&] {
             plot->graph(0)->setData(TraceData::keys(count), trace, true);
             plot->redraw();
         },
         true},
        // The tick's part in the field: its text set to the next value, and
        // painted and sent as the tick's redraw paints and sends it.
        {"field",
         [&] {
             FieldText::setText(field, fieldTexts.at(fieldCalls++ % fieldTexts.size()));
             QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
         }},
        {"floor", [&] { floor.setValues(trace); floor.repaint(); }},
    };
    constexpr int Tick = 0;
    constexpr int Plot = 2;
    constexpr int Field = 3;
    constexpr int Floor = 4;
#ifdef MINHATELA_BENCH_QTCHARTS
    ChartsTrace charts(count);
    if (!shownAt(charts, plotSize))
        return false;
    variants.append({"Qt Charts", [&] { charts.redraw(trace); }});
#endif
#ifdef MINHATELA_BENCH_QWT
    QwtTrace qwt(count);
    if (!shownAt(qwt, plotSize))
        return false;
    variants.append({"Qwt", [&] { qwt.redraw(trace); }});
#endif
    QVector<const Variant *> peers;
    for (int v = Floor + 1; v < variants.size(); ++v)
        peers.append(&variants.at(v));

    std::printf("%dx%d window, plot %dx%d; microseconds per call, median of %d rounds x %d"
                " (least - most)\n",
                window.width(), window.height(), plotSize.width(), plotSize.height(), rounds,
                iterations);
    std::printf("  %-12s", "shape");
    for (const Variant &variant : variants)
        std::printf(" %17s", variant.name);
    std::printf(" %14s %8s %16s %24s %24s\n", "lib. defaults", "shape/100", "pixels differing",
                "tick sends: Mpx (rects)", "whole tick sends");
    std::printf("  %-12s", "");
    const char *const ratioNames[] = {"tick/best peer", "plot/best peer", "tick/floor",
                                      "plot/floor", "field/tick"};
    for (const char *name : ratioNames)
        std::printf(" %17s", name);
    std::printf("   (ratios within each round)\n");

    double friendliest = 0;
    SentRegion sent(&window);
    // The variants before the plot's, the two ticks, scroll the history.
    const int calls = (rounds * iterations + iterations / 4 + 1 + 2 * (rounds + 1)) * Plot;
    const QVector<TraceData::Shape> shapes = TraceData::shapes(count + calls).mid(0, shapeCount);
    for (const TraceData::Shape &scrolling : shapes) {
        trace = scrolling.values.mid(0, count);
        fieldTexts.clear();
        for (const double value : scrolling.values)
            fieldTexts.append(QString::number(value, 'g', 6));
        // Each tick finds the history one sample further on, as ticks leave
        // it, and appends the newest sample itself.
        int scrolled = 0;
        const auto beforeCall = [&](int variant) {
            if (variant < Plot)
                TraceData::setHistory(window, scrolling.values.mid(++scrolled, count - 1));
            // The program's calls wait for the plot's budget, as its ticks'
            // redraws do.
            if (variants.at(variant).program) {
                if (!HeldRedraw::painted(plot))
                    qFatal("The plot held back a redraw for more than five seconds");
                if (const int wait = plot->msecsUntilRedrawPaints())
                    QTest::qSleep(wait);
            }
        };
        for (Variant &variant : variants)
            variant.clear();
        measureRound(variants, 0, iterations / 4 + 1, beforeCall, sent);
        for (Variant &variant : variants)
            variant.clear();
        for (int round = 0; round < rounds; ++round)
            measureRound(variants, round, iterations, beforeCall, sent);

        const double tick = median(variants[Tick].perRound);
        const double floorCost = median(variants[Floor].perRound);
        if (friendliest == 0)
            friendliest = tick;
        const double library = libraryDefaultsMicroseconds(defaults, trace);
        const PlotPixels::Difference differing =
                differenceToLibraryDefaults(*plot, defaults, trace);
        const auto printSpread = [](const Spread &figure, const char *format) {
            char text[64];
            std::snprintf(text, sizeof text, format, figure.median, figure.least, figure.most);
            std::printf(" %17s", text);
        };
        std::printf("  %-12s", scrolling.name);
        for (const Variant &variant : variants)
            printSpread(spread(variant.perRound), "%.0f (%.0f-%.0f)");
        std::printf(" %14.0f %8.2f %8d (max %d)", library, tick / friendliest, differing.pixels,
                    differing.largest);
        for (int v = Tick; v < Plot; ++v) {
            const Variant &variant = variants.at(v);
            std::printf(" %16.3f (%5.1f)", variant.sent.pixels / 1e6 / variant.calls,
                        double(variant.sent.rectangles) / variant.calls);
        }
        std::printf("\n  %-12s", "");
        const Variant &floorVariant = variants.at(Floor);
        const QVector<QVector<double>> ratioRows = {
                peers.isEmpty() ? QVector<double>() : ratios(variants.at(Tick), peers),
                peers.isEmpty() ? QVector<double>() : ratios(variants.at(Plot), peers),
                ratios(variants.at(Tick), {&floorVariant}),
                ratios(variants.at(Plot), {&floorVariant}),
                ratios(variants.at(Field), {&variants.at(Tick)})};
        for (const QVector<double> &row : ratioRows) {
            if (row.isEmpty())
                std::printf(" %17s", "-");
            else
                printSpread(spread(row), "%.2f (%.2f-%.2f)");
        }
        std::printf("\n");
        std::printf("csv,%d,%d,%d,%d,%s,%.2f,%.2f,%.2f\n", window.width(), window.height(),
                    plotSize.width(), plotSize.height(), scrolling.name, tick, floorCost, library);
        std::fflush(stdout);
    }
    return true;
}

QSize parsedSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    return parts.size() == 2 ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption roundsOption("rounds", "Rounds of all variants.", "N", "7");
    QCommandLineOption iterationsOption("iterations", "Calls per variant and round.", "N", "20");
    QCommandLineOption sizesOption("sizes", "Window sizes, 'default' or WxH, comma-separated.",
                                   "LIST", "default,900x560,1920x1080,3840x2160");
    QCommandLineOption shapesOption("shapes", "How many of the shapes, friendliest first.", "N",
                                    "5");
    parser.addOptions({roundsOption, iterationsOption, sizesOption, shapesOption});
    parser.process(app);
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    const int iterations = qMax(1, parser.value(iterationsOption).toInt());
    const int shapeCount = qMax(1, parser.value(shapesOption).toInt());

    for (const QString &size : parser.value(sizesOption).split(QLatin1Char(','))) {
        if (!measureSize(parsedSize(size), rounds, iterations, shapeCount)) {
            std::fprintf(stderr, "the window was never shown\n");
            return 1;
        }
    }
    return 0;
}
