// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Endurance: many ticks in a row, with resident memory and the history's
// length read before and after, and the peak resident memory at the end.
//
//   bench_soak [--ticks N]
//
// Also the short run that valgrind's memcheck is pointed at.

#include "mainwindow.h"
#include "windowparts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest>

#include <cstdio>

namespace {

// A field of /proc/self/status in KiB, such as VmRSS or VmHWM.
long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(field),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption ticksOption("ticks", "Ticks to run.", "N", "100000");
    parser.addOption(ticksOption);
    parser.process(app);
    const long ticks = qMax(1L, parser.value(ticksOption).toLong());

    // As the program's main does, for the run that memcheck watches: the
    // threads that convert the window's icon end as soon as they are done,
    // rather than be torn down with the process, where now and then one of
    // them is lost and memcheck reports it.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    const WindowParts parts(window);
    parts.startButton()->click();
    QTimer *timer = parts.timer();
    const QCPGraph *graph = parts.plot()->graph(0);

    // The first ticks allocate what every later one reuses: measure after them.
    QTimerEvent tickEvent(timer->timerId());
    const long warmUp = qMin(ticks, 1000L);
    for (long i = 0; i < warmUp; ++i)
        QCoreApplication::sendEvent(timer, &tickEvent);
    const long rssBefore = statusKiB("VmRSS");

    int shortest = graph->dataCount();
    int longest = graph->dataCount();
    QElapsedTimer clock;
    clock.start();
    // Resident memory at five points along the way shows whether it creeps.
    QStringList checkpoints;
    for (long i = 1; i <= ticks; ++i) {
        QCoreApplication::sendEvent(timer, &tickEvent);
        shortest = qMin(shortest, graph->dataCount());
        longest = qMax(longest, graph->dataCount());
        if (i % qMax(1L, ticks / 5) == 0)
            checkpoints.append(QStringLiteral("%1: %2").arg(i).arg(statusKiB("VmRSS")));
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const long rssAfter = statusKiB("VmRSS");

    std::printf("%ld ticks in %.1f s (%.0f us each) at %dx%d\n", ticks, seconds,
                seconds * 1e6 / ticks, window.width(), window.height());
    std::printf("resident memory: %ld KiB after %ld warm-up ticks, %ld KiB at the end "
                "(%+ld KiB), peak %ld KiB\n",
                rssBefore, warmUp, rssAfter, rssAfter - rssBefore, statusKiB("VmHWM"));
    std::printf("resident memory along the way (ticks: KiB): %s\n",
                qPrintable(checkpoints.join(QStringLiteral(", "))));
    std::printf("points plotted: %d to %d throughout\n", shortest, longest);
    return shortest == MainWindow::SampleCount && longest == MainWindow::SampleCount ? 0 : 1;
}
