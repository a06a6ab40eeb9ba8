// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintbudget.h"

#include <QElapsedTimer>
#include <QtTest>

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
// twice what it took of the thread's processor time, and not before. Whatever
// the machine's load makes a paint take, the wait follows what it cost; time
// it spent waiting, as on a display server that stalled, is not its cost.
void tst_PaintBudget::allowsOnceHalfTheTimeWasPainting()
{
    QFETCH(int, paintMsecs);
    QFETCH(int, waitMsecs);
    PaintBudget budget;
    QVERIFY(budget.allows());
    QCOMPARE(budget.msecsUntilAllowed(), 0);

    QElapsedTimer painting;
    painting.start();
    budget.started();
    work(paintMsecs);
    if (waitMsecs > 0)
        QTest::qSleep(waitMsecs);
    budget.finished();
    const qint64 took = painting.elapsed();
    const int wait = budget.msecsUntilAllowed();
    if (waitMsecs > 2 * paintMsecs) {
        QVERIFY2(budget.allows(), qPrintable(QStringLiteral("%1 ms to wait").arg(wait)));
        return;
    }
    if (paintMsecs > 0) {
        QVERIFY(!budget.allows());
        QVERIFY2(wait > 0 && wait <= took + 1, qPrintable(QString::number(wait)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(budget.allows(), 5000);
    QVERIFY2(painting.elapsed() >= 2 * paintMsecs,
             qPrintable(QStringLiteral("allowed after %1 ms").arg(painting.elapsed())));
}

QTEST_MAIN(tst_PaintBudget)
#include "tst_paintbudget.moc"
