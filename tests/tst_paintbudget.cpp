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
    QTest::newRow("cheap") << 0;
    QTest::newRow("dear") << 30;
}

// A paint is allowed at first; after one, once the time since it began is
// twice what it took, and not before. Whatever the machine's load makes a
// paint take, the wait follows what it took.
void tst_PaintBudget::allowsOnceHalfTheTimeWasPainting()
{
    QFETCH(int, paintMsecs);
    PaintBudget budget;
    QVERIFY(budget.allows());
    QCOMPARE(budget.msecsUntilAllowed(), 0);

    QElapsedTimer painting;
    painting.start();
    budget.started();
    if (paintMsecs > 0)
        QTest::qSleep(paintMsecs);
    budget.finished();
    const qint64 took = painting.elapsed();
    const int wait = budget.msecsUntilAllowed();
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
