// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "valuefieldaccessible.h"
#include "windowparts.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

#include <chrono>
#include <climits>
#include <cmath>
#include <utility>

namespace {

enum class Item { Before, At, After };

// A read-only field with a text, as the window's value field is.
class Field
{
public:
    explicit Field(const QString &text)
    {
        field.setReadOnly(true);
        field.setText(text);
        field.resize(160, field.sizeHint().height());
    }

    QAccessibleTextInterface *text() const
    {
        return QAccessible::queryAccessibleInterface(const_cast<QLineEdit *>(&field))
                ->textInterface();
    }

    // The piece of text before, at or after the offset, as a tool asks for it.
    QString item(Item item, int offset, QAccessible::TextBoundaryType boundary, int *start,
                 int *end) const
    {
        switch (item) {
        case Item::Before:
            return text()->textBeforeOffset(offset, boundary, start, end);
        case Item::At:
            return text()->textAtOffset(offset, boundary, start, end);
        case Item::After:
            return text()->textAfterOffset(offset, boundary, start, end);
        }
        return {};
    }

    // Shows a text, and tells the update handler of it as the field tells
    // the toolkit, which hands events on only while a platform's assistive
    // technology listens.
    void show(const QString &text)
    {
        const QString before = field.text();
        field.setText(text);
        QAccessibleTextUpdateEvent update(&field, 0, before, text);
        ValueFieldAccessible::notify(&update);
    }

    QLineEdit field;
};

// A text change told to assistive tools: when, and the text it told of.
struct Announcement
{
    std::chrono::steady_clock::time_point at;
    QString text;
};

// What the toolkit hands on to the platform, recorded by an update handler
// installed before the field's, as the toolkit's own accessibility tests
// record it. The toolkit takes a bare function as its handler.
QVector<Announcement> announcements;

void record(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextUpdated) {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        announcements.append({std::chrono::steady_clock::now(), update->textInserted()});
    }
}

} // namespace

Q_DECLARE_METATYPE(Item)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

// What assistive tools are told of the value field's text.
class tst_ValueFieldAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFieldIsServed();
    void onlyReadOnlyFieldsAreServed();
    void textItems_data();
    void textItems();
    void everyQuestionAnswered_data();
    void everyQuestionAnswered();
    void oneAttributeRun_data();
    void oneAttributeRun();
    void characterRectsCoverTheText();
    void changesPacedAndLastTold();
    void keptOffsetsReadWholeValues_data();
    void keptOffsetsReadWholeValues();
    void readInPiecesIsOfOneValue();
    void endlessReadingHoldsChangesForAWhile();
};

void tst_ValueFieldAccessible::initTestCase()
{
    QAccessible::installUpdateHandler(record);
    // As the program's main does.
    QAccessible::installFactory(ValueFieldAccessible::create);
    ValueFieldAccessible::installUpdateHandler();
}

void tst_ValueFieldAccessible::windowFieldIsServed()
{
    MainWindow window;
    QLineEdit *lineEdit = WindowParts(window).field();
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(lineEdit);
    QVERIFY(dynamic_cast<ValueFieldAccessible *>(field));
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Valor atual"));
    QVERIFY(field->state().readOnly);
    QVERIFY(field->state().disabled);

    // Read as a text as long as the longest value, so that offsets a reader
    // kept from a shorter one still cover a longer one whole.
    lineEdit->setText(QStringLiteral("-1.83697e-16"));
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("-1.83697e-16"));
    QCOMPARE(field->textInterface()->text(0, INT_MAX), QStringLiteral("-1.83697e-16 "));
    QCOMPARE(field->textInterface()->text(INT_MIN, 2), QStringLiteral("-1"));
    QCOMPARE(field->textInterface()->text(5, 2), QString());
    QCOMPARE(field->textInterface()->characterCount(), 13);
    // Told of at once, or, where the toolkit tells the field's interface of
    // the change, at the field's pace.
    lineEdit->setText(QStringLiteral("1"));
    QTRY_COMPARE(field->textInterface()->text(0, 13), QStringLiteral("1").leftJustified(13));
}

void tst_ValueFieldAccessible::onlyReadOnlyFieldsAreServed()
{
    QLineEdit editable;
    QVERIFY(!dynamic_cast<ValueFieldAccessible *>(
            QAccessible::queryAccessibleInterface(&editable)));
}

void tst_ValueFieldAccessible::textItems_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Item>("item");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString value = QStringLiteral("0.998027");
    const auto at = Item::At, before = Item::Before, after = Item::After;
    const auto chars = QAccessible::CharBoundary, words = QAccessible::WordBoundary;
    const auto sentences = QAccessible::SentenceBoundary, lines = QAccessible::LineBoundary;
    const auto paragraphs = QAccessible::ParagraphBoundary, all = QAccessible::NoBoundary;

    // A number is one word, one sentence and one line.
    QTest::newRow("char at 0") << value << at << chars << 0 << "0" << 0 << 1;
    QTest::newRow("char at last") << value << at << chars << 7 << "7" << 7 << 8;
    QTest::newRow("char at end") << value << at << chars << 8 << "" << -1 << -1;
    QTest::newRow("char before end") << value << before << chars << 8 << "7" << 7 << 8;
    QTest::newRow("char before 0") << value << before << chars << 0 << "" << -1 << -1;
    QTest::newRow("char after 0") << value << after << chars << 0 << "." << 1 << 2;
    QTest::newRow("char after last") << value << after << chars << 7 << "" << -1 << -1;
    QTest::newRow("word at 0") << value << at << words << 0 << value << 0 << 8;
    QTest::newRow("word at 4") << value << at << words << 4 << value << 0 << 8;
    QTest::newRow("word at end") << value << at << words << 8 << value << 0 << 8;
    QTest::newRow("word at -1, the end") << value << at << words << -1 << value << 0 << 8;
    QTest::newRow("word before") << value << before << words << 8 << "" << -1 << -1;
    QTest::newRow("word after") << value << after << words << 0 << "" << -1 << -1;
    QTest::newRow("sentence at end") << value << at << sentences << 8 << value << 0 << 8;
    QTest::newRow("sentence at -1, the end") << value << at << sentences << -1 << value << 0 << 8;
    QTest::newRow("line at end") << value << at << lines << 8 << value << 0 << 8;
    QTest::newRow("line before") << value << before << lines << 3 << "" << -1 << -1;
    QTest::newRow("paragraph at 0") << value << at << paragraphs << 0 << value << 0 << 8;
    QTest::newRow("whole text at 5") << value << at << all << 5 << value << 0 << 8;
    QTest::newRow("whole text after") << value << after << all << 5 << "" << -1 << -1;

    // The exponent's sign parts the words of a very small value.
    const QString tiny = QStringLiteral("6.12323e-17");
    QTest::newRow("tiny: first word") << tiny << at << words << 0 << "6.12323e" << 0 << 8;
    QTest::newRow("tiny: the sign") << tiny << at << words << 8 << "-" << 8 << 9;
    QTest::newRow("tiny: after the sign") << tiny << after << words << 8 << "17" << 9 << 11;
    QTest::newRow("tiny: before the end") << tiny << before << words << 11 << "-" << 8 << 9;
    QTest::newRow("tiny: line") << tiny << at << lines << 11 << tiny << 0 << 11;

    // Out of range: nothing, at once.
    QTest::newRow("past the end") << value << at << words << 9 << "" << -1 << -1;
    QTest::newRow("far past the end") << value << at << sentences << INT_MAX << "" << -1 << -1;
    QTest::newRow("below -1") << value << before << chars << -2 << "" << -1 << -1;
    QTest::newRow("far below") << value << after << lines << INT_MIN << "" << -1 << -1;
    QTest::newRow("empty field") << QString() << at << sentences << 0 << "" << -1 << -1;
    QTest::newRow("empty field at -1") << QString() << at << words << -1 << "" << -1 << -1;
}

void tst_ValueFieldAccessible::textItems()
{
    QFETCH(QString, shown);
    QFETCH(Item, item);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);

    const Field field(shown);
    int startOffset = 0, endOffset = 0;
    QCOMPARE(field.item(item, offset, boundary, &startOffset, &endOffset), text);
    QCOMPARE(startOffset, start);
    QCOMPARE(endOffset, end);
}

void tst_ValueFieldAccessible::everyQuestionAnswered_data()
{
    QTest::addColumn<QString>("shown");
    QTest::newRow("a value") << QStringLiteral("0.998027");
    QTest::newRow("a tiny value") << QStringLiteral("-1.83697e-16");
    QTest::newRow("one digit") << QStringLiteral("1");
    QTest::newRow("empty") << QString();
}

// Each boundary at every offset from before the start to past the end: the
// answer is a piece of the text, and its offsets say where it is.
void tst_ValueFieldAccessible::everyQuestionAnswered()
{
    QFETCH(QString, shown);

    const Field field(shown);
    const QVector<QAccessible::TextBoundaryType> boundaries{
        QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    const int length = shown.size();
    for (QAccessible::TextBoundaryType boundary : boundaries) {
        for (int offset : {INT_MIN, -2, -1, 0, 1, length - 1, length, length + 1, INT_MAX}) {
            for (Item item : {Item::Before, Item::At, Item::After}) {
                int start = 0, end = 0;
                const QString answer = field.item(item, offset, boundary, &start, &end);
                const QByteArray where = QStringLiteral("boundary %1, offset %2, item %3")
                                                 .arg(boundary).arg(offset).arg(int(item)).toUtf8();
                if (answer.isEmpty()) {
                    QVERIFY2(start == -1 && end == -1, where);
                } else {
                    QVERIFY2(0 <= start && start < end && end <= length, where);
                    QVERIFY2(answer == shown.mid(start, end - start), where);
                }
            }
        }
    }
}

void tst_ValueFieldAccessible::oneAttributeRun_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString value = QStringLiteral("0.998027");
    QTest::newRow("at 0") << value << 0 << 0 << 8;
    QTest::newRow("at the last character") << value << 7 << 0 << 8;
    QTest::newRow("at the end") << value << 8 << 0 << 8;
    QTest::newRow("at -1, the end") << value << -1 << 0 << 8;
    QTest::newRow("past the end") << value << 9 << -1 << -1;
    QTest::newRow("far past the end") << value << INT_MAX << -1 << -1;
    QTest::newRow("before the start") << value << -2 << -1 << -1;
    QTest::newRow("empty field") << QString() << 0 << 0 << 0;
}

void tst_ValueFieldAccessible::oneAttributeRun()
{
    QFETCH(QString, shown);
    QFETCH(int, offset);
    QFETCH(int, start);
    QFETCH(int, end);

    const Field field(shown);
    int startOffset = 0, endOffset = 0;
    QVERIFY(field.text()->attributes(offset, &startOffset, &endOffset).isEmpty());
    QCOMPARE(startOffset, start);
    QCOMPARE(endOffset, end);
}

// Each character's box follows the one before it, and together they span
// what the field paints of the text; a point in a box is that character's.
void tst_ValueFieldAccessible::characterRectsCoverTheText()
{
    const QString shown = QStringLiteral("-0.809017");
    Field field(shown);
    field.field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field.field));
    QAccessibleTextInterface *text = field.text();

    QRect all;
    for (int offset = 0; offset < shown.size(); ++offset) {
        const QRect box = text->characterRect(offset);
        QVERIFY(!box.isEmpty());
        if (offset > 0)
            QCOMPARE(box.left(), text->characterRect(offset - 1).right() + 1);
        QCOMPARE(text->offsetAtPoint(box.center()), offset);
        all |= box;
    }
    QVERIFY(text->characterRect(-1).isNull());
    QVERIFY(text->characterRect(shown.size()).isNull());
    QCOMPARE(text->offsetAtPoint(all.topRight() + QPoint(4, 0)), -1);
    QCOMPARE(text->offsetAtPoint(QPoint(INT_MIN / 2, INT_MIN / 2)), -1);

    // The ink of the text, in field coordinates.
    const QImage image = field.field.grab().toImage();
    const QRgb base = image.pixel(image.width() - 3, image.height() / 2);
    QRect ink;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            if (qGray(image.pixel(x, y)) < qGray(base) - 60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    const QRect boxes(field.field.mapFromGlobal(all.topLeft()), all.size());
    QVERIFY2(boxes.adjusted(-1, -1, 1, 1).contains(ink),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside the boxes %5,%6 %7x%8")
                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                                .arg(boxes.x()).arg(boxes.y()).arg(boxes.width())
                                .arg(boxes.height())));
    QVERIFY(ink.left() - boxes.left() <= 2);
}

// A new value every 10 ms for 1.6 s, as the trace shows them: at most one
// announcement an interval, what a tool reads is the value last told of, and
// the last value is told within an interval.
void tst_ValueFieldAccessible::changesPacedAndLastTold()
{
    Field field{QString()};
    QAccessibleTextInterface *text = field.text();
    announcements.clear();
    for (int tick = 0; tick < 160; ++tick) {
        field.show(QString::number(tick * 0.01, 'f', 6));
        QVERIFY(!announcements.isEmpty());
        QCOMPARE(text->text(0, text->characterCount()), announcements.last().text);
        QTest::qWait(10);
    }
    const QString last = field.field.text();
    QTRY_COMPARE(announcements.last().text, last);
    QCOMPARE(text->text(0, text->characterCount()), last);

    const auto interval = std::chrono::milliseconds(ValueFieldAccessible::AnnouncementInterval);
    // The clock is read in whole milliseconds to pace them.
    const auto coarseness = std::chrono::milliseconds(2);
    QVERIFY(announcements.size() >= 3);
    for (int i = 1; i < announcements.size(); ++i) {
        const auto apart = std::chrono::duration_cast<std::chrono::milliseconds>(
                announcements[i].at - announcements[i - 1].at);
        QVERIFY2(apart >= interval - coarseness,
                 qPrintable(QStringLiteral("announcements %1 and %2 %3 ms apart")
                                    .arg(i - 1).arg(i).arg(apart.count())));
    }
}

void tst_ValueFieldAccessible::keptOffsetsReadWholeValues_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("later");

    QTest::newRow("a longer value") << 13 << "-0.53051" << "-0.530511";
    QTest::newRow("a one-digit value, then the longest") << 13 << "1" << "-1.23457e-100";
    QTest::newRow("a shorter value") << 13 << "-0.000123457" << "0.5";
    QTest::newRow("no length given, a shorter value") << 32767 << "-0.530511" << "1";
}

// A reader that kept the offsets of a value, as Orca's flat review keeps them
// from when it began, reads a later value whole by them.
void tst_ValueFieldAccessible::keptOffsetsReadWholeValues()
{
    QFETCH(int, maxLength);
    QFETCH(QString, first);
    QFETCH(QString, later);

    Field field(first);
    field.field.setMaxLength(maxLength);
    QAccessibleTextInterface *text = field.text();
    int start = 0, end = 0;
    text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, 0);
    field.show(later);
    QTRY_COMPARE(announcements.last().text.trimmed(), later);
    QCOMPARE(text->text(start, end).trimmed(), later);
}

// A reader that reads a value a character at a time, the trace running,
// reads one value that was shown, however long it takes.
void tst_ValueFieldAccessible::readInPiecesIsOfOneValue()
{
    Field field{QString()};
    field.field.setMaxLength(13);
    QAccessibleTextInterface *text = field.text();
    QStringList shown;
    int tick = 0;
    QTimer trace;
    QObject::connect(&trace, &QTimer::timeout, [&] {
        shown.append(QString::number(std::cos(++tick * 0.0628), 'g', 6));
        field.show(shown.last());
    });
    trace.start(10);
    QTRY_VERIFY(text->characterCount() > 0);
    // Each read is slower than the announcements, so that one falls inside it.
    const int pieceApart = ValueFieldAccessible::AnnouncementInterval / 10;
    for (int read = 0; read < 3; ++read) {
        QString pieces;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            pieces += text->text(offset, offset + 1);
            QTest::qWait(pieceApart);
        }
        QVERIFY2(shown.contains(pieces.trimmed()), qPrintable(pieces));
        QTest::qWait(ValueFieldAccessible::ReadingPause * 3 / 2);
    }
}

// A client that reads the value in pieces without a pause is told of
// changes still, each between two of its readings, and reads told values;
// when it stops, just after one was told, the changes keep their pace.
void tst_ValueFieldAccessible::endlessReadingHoldsChangesForAWhile()
{
    Field field{QString()};
    QAccessibleTextInterface *text = field.text();
    announcements.clear();
    field.show(QStringLiteral("0.000000"));
    int tick = 0;
    QTimer trace;
    QObject::connect(&trace, &QTimer::timeout,
                     [&] { field.show(QString::number(++tick * 0.001, 'f', 6)); });
    trace.start(10);
    QStringList reads;
    QElapsedTimer reading;
    reading.start();
    while (announcements.size() < 2
           && reading.elapsed() < 2 * ValueFieldAccessible::LongestReading) {
        QString pieces;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            if (offset > 0)
                QTest::qWait(1);
            pieces += text->text(offset, offset + 1);
        }
        reads.append(pieces);
        // The next reading starts at once: no timer is due in between.
        QCoreApplication::processEvents();
    }
    QCOMPARE(announcements.size(), 2);
    // Then the reader stops, and the trace goes on for a while.
    QTest::qWait(ValueFieldAccessible::AnnouncementInterval * 3);
    QVERIFY2(announcements.size() >= 3, qPrintable(QString::number(announcements.size())));
    const auto interval = std::chrono::milliseconds(ValueFieldAccessible::AnnouncementInterval);
    for (int i = 1; i < announcements.size(); ++i) {
        const auto apart = std::chrono::duration_cast<std::chrono::milliseconds>(
                announcements[i].at - announcements[i - 1].at);
        // The clock is read in whole milliseconds to pace them.
        QVERIFY2(apart >= interval - std::chrono::milliseconds(2),
                 qPrintable(QStringLiteral("announcements %1 and %2 %3 ms apart")
                                    .arg(i - 1).arg(i).arg(apart.count())));
    }
    QStringList told;
    for (const Announcement &announcement : std::as_const(announcements))
        told.append(announcement.text);
    for (const QString &read : std::as_const(reads))
        QVERIFY2(told.contains(read), qPrintable(read));
}

QTEST_MAIN(tst_ValueFieldAccessible)
#include "tst_valuefieldaccessible.moc"
