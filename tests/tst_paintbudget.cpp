// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintbudget.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

class tst_PaintBudget : public QObject
{
    Q_OBJECT

private slots:
    void allowsOnceHalfTheTimeWasPainting_data();
    void allowsOnceHalfTheTimeWasPainting();
};

void tst_PaintBudget::allowsOnceHalfTheTimeWasPainting_data()
{
    QTest::addColumn<int>("paintMsecs");
    QTest::addColumn<int>("waitMsecs");
    QTest::newRow("cheap") << 0 << 0;
    QTest::newRow("dear") << 30 << 0;
    QTest::newRow("waiting on the display") << 0 << 300;
    QTest::newRow("dear, then waiting on the display") << 30 << 300;
}

// Keeps the thread's processor busy for the given time.
static void work(int msecs)
{
    const qint64 until = PaintBudget::threadTime() + msecs * qint64(1000000);
    while (PaintBudget::threadTime() < until) {
    }
}

// A paint is allowed at first; after one, once the time since it began is
// twice what it took of the thread's processor time, and not before. Time it
// spent waiting, as on a display server that stalled, is not its cost. The
// wait is judged against what the paint took of the processor and of the
// clock, as read around it here, so that it holds however the machine's load
// stretches either.
void tst_PaintBudget::allowsOnceHalfTheTimeWasPainting()
{
    QFETCH(int, paintMsecs);
    QFETCH(int, waitMsecs);
    PaintBudget budget;
    QVERIFY(budget.allows());
    QCOMPARE(budget.msecsUntilAllowed(), 0);

    const qint64 processorBefore = PaintBudget::threadTime();
    QElapsedTimer painting;
    painting.start();
    budget.started();
    work(paintMsecs);
    if (waitMsecs > 0)
        QTest::qSleep(waitMsecs);
    budget.finished();
    // At least what the paint cost the processor, in whole milliseconds.
    const qint64 processor = (PaintBudget::threadTime() - processorBefore + 999999) / 1000000;
    const qint64 before = painting.elapsed();
    const int wait = budget.msecsUntilAllowed();
    const qint64 after = painting.elapsed();

    const QString figures = QStringLiteral("%1 ms to wait, %2 ms of processor time, %3 ms since")
                                    .arg(wait).arg(processor).arg(after);
    // Rounding of the readings is worth a millisecond or two either way.
    QVERIFY2(wait >= 2 * paintMsecs - after - 1, qPrintable(figures));
    QVERIFY2(wait <= std::max<qint64>(0, 2 * processor - before) + 2, qPrintable(figures));
    QTRY_VERIFY_WITH_TIMEOUT(budget.allows(), 5000);
    QVERIFY2(painting.elapsed() >= 2 * paintMsecs,
             qPrintable(QStringLiteral("allowed after %1 ms").arg(painting.elapsed())));
}

QTEST_MAIN(tst_PaintBudget)
#include "tst_paintbudget.moc"
