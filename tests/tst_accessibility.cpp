// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "plotaccessible.h"
#include "readablecolour.h"
#include "windowparts.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

namespace {

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(45, 45, 48));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(70, 70, 72));
    return dark;
}

} // namespace

// What assistive tools are offered, and whether the greyed value stays readable.
class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plotIsAChart();
    void greyedValueIsReadable_data();
    void greyedValueIsReadable();
};

void tst_Accessibility::initTestCase()
{
    // As the program's main does.
    QAccessible::installFactory(PlotAccessible::create);
}

void tst_Accessibility::plotIsAChart()
{
    MainWindow window;
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(WindowParts(window).plot());
    QVERIFY(chart);
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Gráfico"));
    QVERIFY(!chart->text(QAccessible::Description).isEmpty());
    // What tools are told of the value field, tst_valuefieldaccessible checks,
    // with the field's own interface installed as the program's main does.
}

void tst_Accessibility::greyedValueIsReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("changedWhileShown");

    QTest::newRow("the desktop's palette") << false << false;
    QTest::newRow("a dark palette") << true << false;
    QTest::newRow("a dark palette set while shown") << true << true;
}

void tst_Accessibility::greyedValueIsReadable()
{
    QFETCH(bool, dark);
    QFETCH(bool, changedWhileShown);

    const QPalette original = QApplication::palette();
    if (dark && !changedWhileShown)
        QApplication::setPalette(darkPalette());
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (changedWhileShown)
        QApplication::setPalette(darkPalette());

    QLineEdit *field = WindowParts(window).field();
    const QPalette palette = field->palette();
    const QColor background = palette.color(QPalette::Disabled, QPalette::Base);
    const QColor greyed = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor enabled = palette.color(QPalette::Active, QPalette::Text);
    // Apart from the greyed text, the field follows the window's palette.
    const QColor windowText = window.palette().color(QPalette::Active, QPalette::Text);
    QApplication::setPalette(original);

    QVERIFY2(ReadableColour::contrast(greyed, background) >= 4.5,
             qPrintable(QString::number(ReadableColour::contrast(greyed, background))));
    QVERIFY(ReadableColour::contrast(greyed, background) < ReadableColour::contrast(enabled, background));
    QCOMPARE(enabled, windowText);
    QVERIFY(!field->isEnabled());
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
