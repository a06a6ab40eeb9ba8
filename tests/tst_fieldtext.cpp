// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldtext.h"
#include "paintcounter.h"
#include "plotpixels.h"

#include <QApplication>
#include <QBackingStore>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<void(QLineEdit *)>)

// A field whose text changes often, repainted only where its text is, shows
// what a whole repaint shows, in every state and through style and palette
// changes, while the program runs.
class tst_FieldText : public QObject
{
    Q_OBJECT

private slots:
    void repaintsAsWhole_data();
    void repaintsAsWhole();
};

namespace {

using Change = std::function<void(QLineEdit *)>;

// The field's pixels as its window shows them: on the offscreen platform,
// whose backing store is all there is to show, from the backing store.
QImage shown(const QLineEdit *field)
{
    const qreal ratio = field->devicePixelRatioF();
    const QRect area(field->mapTo(field->window(), QPoint()), field->size());
    const auto *store = static_cast<const QImage *>(field->window()->backingStore()->paintDevice());
    const QRect pixels((QRectF(area).topLeft() * ratio).toPoint(), area.size() * ratio);
    return store->copy(pixels).convertToFormat(QImage::Format_RGB32);
}

} // namespace

void tst_FieldText::repaintsAsWhole_data()
{
    QTest::addColumn<Change>("state");
    QTest::addColumn<bool>("narrower");
    QTest::newRow("disabled, read-only") << Change([](QLineEdit *field) {
        field->setReadOnly(true);
        field->setEnabled(false);
    }) << true;
    QTest::newRow("read-only") << Change([](QLineEdit *field) { field->setReadOnly(true); })
                               << true;
    QTest::newRow("editable, focused") << Change([](QLineEdit *field) { field->setFocus(); })
                                       << true;
    QTest::newRow("dark palette") << Change([](QLineEdit *field) {
        field->setEnabled(false);
        field->window()->setPalette(QPalette(QColor(40, 40, 60)));
    }) << true;
    QTest::newRow("right to left") << Change([](QLineEdit *field) {
        field->setLayoutDirection(Qt::RightToLeft);
    }) << false;
}

void tst_FieldText::repaintsAsWhole()
{
    QFETCH(Change, state);
    QFETCH(bool, narrower);
    // A cursor that blinks would make two pictures of the same state differ.
    QApplication::setCursorFlashTime(0);
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(field);
    window.resize(700, 60);
    state(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter paints(field);
    // A widget does not own the style it is given: the window does.
    const auto restyle = [&window](QLineEdit *field, const QString &name) {
        QStyle *style = QStyleFactory::create(name);
        style->setParent(&window);
        field->setStyle(style);
    };
    const QVector<Change> between = {
        [](QLineEdit *) {},
        [&](QLineEdit *field) { restyle(field, QStringLiteral("Windows")); },
        [](QLineEdit *field) { field->window()->setPalette(QPalette(QColor(230, 200, 120))); },
        [&](QLineEdit *field) { restyle(field, QStringLiteral("Fusion")); },
    };
    // Longer and shorter by a character or by many.
    const QStringList texts = {QStringLiteral("1"), QStringLiteral("-0.809017"),
                               QStringLiteral("0.309017"), QStringLiteral("-0.000123457"),
                               QStringLiteral("1"), QStringLiteral("-1e-05")};
    for (const Change &change : between) {
        change(field);
        QCoreApplication::processEvents();
        for (const QString &text : texts) {
            FieldText::setText(field, text);
            QCOMPARE(field->text(), text);
            QCoreApplication::processEvents();
            const QImage partly = shown(field);
            field->repaint();
            const PlotPixels::Difference differing = PlotPixels::difference(partly, shown(field));
            QVERIFY2(differing.pixels == 0,
                     qPrintable(QStringLiteral("%1 pixels differ after \"%2\"")
                                        .arg(differing.pixels)
                                        .arg(text)));
        }
    }
    QCOMPARE(paints.partial() > 0, narrower);
}

QTEST_MAIN(tst_FieldText)
#include "tst_fieldtext.moc"
