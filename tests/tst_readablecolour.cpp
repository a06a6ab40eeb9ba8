// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "readablecolour.h"

#include <QtTest>

using namespace ReadableColour;

// The greyed-text rule against WCAG 2's published figures, and on palettes
// light, dark and too faint to begin with.
class tst_ReadableColour : public QObject
{
    Q_OBJECT

private slots:
    void contrastOfKnownPairs_data();
    void contrastOfKnownPairs();
    void greyedText_data();
    void greyedText();
};

void tst_ReadableColour::contrastOfKnownPairs_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself") << QColor(120, 40, 200) << QColor(120, 40, 200) << 1.0;
    QTest::newRow("#777 on white, just short") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white)
                                               << 4.48;
    QTest::newRow("#767676 on white, just enough") << QColor(0x76, 0x76, 0x76)
                                                   << QColor(Qt::white) << 4.54;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    QTest::newRow("blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
}

void tst_ReadableColour::contrastOfKnownPairs()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, expected);
    QVERIFY2(qAbs(contrast(a, b) - expected) < 0.01, qPrintable(QString::number(contrast(a, b))));
}

void tst_ReadableColour::greyedText_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("textItselfTooFaint");
    QTest::newRow("light palette") << QColor(239, 239, 239) << QColor(Qt::black) << false;
    QTest::newRow("dark palette") << QColor(30, 30, 32) << QColor(235, 235, 235) << false;
    QTest::newRow("coloured palette") << QColor(255, 250, 220) << QColor(20, 40, 120) << false;
    QTest::newRow("text below 4.5:1 itself") << QColor(120, 120, 120) << QColor(170, 170, 170)
                                             << true;
}

void tst_ReadableColour::greyedText()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(bool, textItselfTooFaint);

    const QColor greyed = ReadableColour::greyedText(background, text);
    if (textItselfTooFaint) {
        QVERIFY(contrast(text, background) < MinimumContrast);
        QCOMPARE(greyed, text);
        return;
    }
    const double reached = contrast(greyed, background);
    QVERIFY2(reached >= MinimumContrast, qPrintable(QString::number(reached)));
    // Greyed: nearer the background than the text is, and no darker than it
    // needs to be, within a step of the search.
    QVERIFY(reached < contrast(text, background));
    QVERIFY2(reached < MinimumContrast + 0.5, qPrintable(QString::number(reached)));
}

QTEST_MAIN(tst_ReadableColour)
#include "tst_readablecolour.moc"
