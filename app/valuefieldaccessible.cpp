// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "valuefieldaccessible.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

namespace {

// Where the items of a kind begin in a text, followed by where the last one
// ends: 0, ..., length. A line edit holds a single line, so that a line, a
// paragraph and the whole text are one item.
QVector<int> itemBounds(const QString &text, QAccessible::TextBoundaryType boundaryType)
{
    QTextBoundaryFinder::BoundaryType finderType;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        finderType = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        finderType = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        finderType = QTextBoundaryFinder::Sentence;
        break;
    default:
        return {0, int(text.size())};
    }
    QVector<int> bounds{0};
    QTextBoundaryFinder finder(finderType, text);
    // Every step moves forward, and the last one stops at the end.
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        bounds.append(at);
    return bounds;
}

// A line edit's maxLength until it is given one.
constexpr int UnlimitedLength = 32767;

// The text laid out on one line, as the field lays it out.
class TextLine
{
public:
    TextLine(const QString &text, const QFont &font)
        : layout(text, font)
    {
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }

    int x(int offset) const { return qRound(line.cursorToX(offset)); }
    int offsetAt(int x) const { return line.xToCursor(x, QTextLine::CursorOnCharacter); }

private:
    QTextLayout layout;
    QTextLine line;
};

} // namespace

QAccessible::UpdateHandler ValueFieldAccessible::handedOnTo = nullptr;

ValueFieldAccessible::ValueFieldAccessible(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText),
      announcedText(field->text())
{
}

QAccessibleInterface *ValueFieldAccessible::create(const QString &className, QObject *object)
{
    auto *field = qobject_cast<QLineEdit *>(object);
    if (className == QLatin1String("QLineEdit") && field && field->isReadOnly())
        return new ValueFieldAccessible(field);
    return nullptr;
}

void ValueFieldAccessible::installUpdateHandler()
{
    handedOnTo = QAccessible::installUpdateHandler(notify);
}

void ValueFieldAccessible::notify(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
        if (auto *field = dynamic_cast<ValueFieldAccessible *>(event->accessibleInterface())) {
            field->textChanged();
            return;
        }
        break;
    default:
        break;
    }
    deliver(event);
}

// To the handler before this one, or to the platform, to which
// updateAccessibility() gives events only while no handler is installed.
void ValueFieldAccessible::deliver(QAccessibleEvent *event)
{
    if (handedOnTo) {
        handedOnTo(event);
        return;
    }
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(handler);
}

// Disabled, the field never takes focus, whatever its focus policy.
QAccessible::State ValueFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.focusable = false;
    return state;
}

QString ValueFieldAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return told();
    return QAccessibleWidget::text(t);
}

void *ValueFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ValueFieldAccessible::text(int startOffset, int endOffset) const
{
    const QString shown = toldText();
    const int start = qBound(0, startOffset, int(shown.size()));
    const int end = qBound(start, endOffset, int(shown.size()));
    if (end - start < shown.size())
        pieceAsked(end, shown.size());
    return shown.mid(start, end - start);
}

int ValueFieldAccessible::characterCount() const
{
    return toldText().size();
}

QString ValueFieldAccessible::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    return itemNear(offset, -1, boundaryType, startOffset, endOffset);
}

QString ValueFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    return itemNear(offset, 0, boundaryType, startOffset, endOffset);
}

QString ValueFieldAccessible::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int *startOffset, int *endOffset) const
{
    return itemNear(offset, 1, boundaryType, startOffset, endOffset);
}

// The text has one font and one colour: one run over all of it, so that a
// reader, which speaks a line run by run, speaks the whole value.
QString ValueFieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int length = characterCount();
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = length;
    return QString();
}

QRect ValueFieldAccessible::characterRect(int offset) const
{
    const QString shown = toldText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    pieceAsked(offset + 1, shown.size());
    const TextLine line(shown, field()->font());
    const int left = textLeft();
    const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect character(QPoint(left + line.x(offset), caret.top()),
                          QPoint(left + line.x(offset + 1) - 1, caret.bottom()));
    return QRect(field()->mapToGlobal(character.topLeft()), character.size());
}

int ValueFieldAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = field()->mapFromGlobal(point);
    const QString shown = toldText();
    if (!field()->rect().contains(local) || shown.isEmpty())
        return -1;
    const int offset = TextLine(shown, field()->font()).offsetAt(local.x() - textLeft());
    return offset < shown.size() ? offset : -1;
}

int ValueFieldAccessible::cursorPosition() const
{
    return qMin(field()->cursorPosition(), int(toldText().size()));
}

void ValueFieldAccessible::setCursorPosition(int)
{
}

void ValueFieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + field()->selectedText().size();
    }
}

int ValueFieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void ValueFieldAccessible::addSelection(int, int)
{
}

void ValueFieldAccessible::removeSelection(int)
{
}

void ValueFieldAccessible::setSelection(int, int, int)
{
}

void ValueFieldAccessible::scrollToSubstring(int, int)
{
}

QLineEdit *ValueFieldAccessible::field() const
{
    return static_cast<QLineEdit *>(widget());
}

// The text last told of while a change is held back, the text shown else.
QString ValueFieldAccessible::told() const
{
    return announcementDue ? announcedText : field()->text();
}

// That text as the text interface tells it.
QString ValueFieldAccessible::toldText() const
{
    return asText(told());
}

// A text of the length the field says its texts may have, if it says.
QString ValueFieldAccessible::asText(const QString &shown) const
{
    const int length = field()->maxLength();
    if (shown.isEmpty() || length >= UnlimitedLength)
        return shown;
    return shown.leftJustified(length);
}

// A question about a part of the text, which ends at end of length: a
// reader reads the value in pieces. A change held back for long is told as
// soon as a reading reaches the end of the text, before the next one begins.
void ValueFieldAccessible::pieceAsked(int end, int length) const
{
    sincePieceAsked.start();
    midReading = end < length;
    if (!midReading && isOverdue()) {
        QMetaObject::invokeMethod(
                widget(), [shown = widget(), call = ++lastCall] { announceFor(shown, call); },
                Qt::QueuedConnection);
    }
}

bool ValueFieldAccessible::isOverdue() const
{
    return announcementDue && sinceDue.elapsed() >= LongestReading;
}

// Whether a change waits for a reader amid a reading in pieces: any change,
// or, if it has waited for long, until the reading reaches the end.
bool ValueFieldAccessible::isBeingRead() const
{
    return sincePieceAsked.isValid() && sincePieceAsked.elapsed() < ReadingPause
            && (midReading || !isOverdue());
}

// The item of a kind that holds the offset (step 0), or the one before (-1)
// or after (1) it; where there is none, an empty text from -1 to -1. An
// offset of -1 stands for the end of the text, as assistive tools use it.
QString ValueFieldAccessible::itemNear(int offset, int step,
                                       QAccessible::TextBoundaryType boundaryType,
                                       int *startOffset, int *endOffset) const
{
    const QString shown = toldText();
    *startOffset = *endOffset = -1;
    if (offset == -1)
        offset = shown.size();
    if (shown.isEmpty() || offset < 0 || offset > shown.size())
        return QString();

    const QVector<int> bounds = itemBounds(shown, boundaryType);
    const int count = bounds.size() - 1;
    int item = int(std::upper_bound(bounds.cbegin(), bounds.cend(), offset) - bounds.cbegin()) - 1;
    // The end of the text belongs to the last item: the last word, sentence
    // or line; there is no character there.
    if (item == count && boundaryType != QAccessible::CharBoundary)
        item = count - 1;
    item += step;
    if (item < 0 || item >= count)
        return QString();
    *startOffset = bounds[item];
    *endOffset = bounds[item + 1];
    if (count > 1)
        pieceAsked(*endOffset, shown.size());
    return shown.mid(*startOffset, *endOffset - *startOffset);
}

// Where the text starts in the field, scrolling and margins included. The
// field tells only which caret position a point is nearest: the caret goes
// from before to after the first character halfway across it.
int ValueFieldAccessible::textLeft() const
{
    const QString shown = field()->text();
    const int middle = field()->height() / 2;
    int before = -(1 << 16), after = 1 << 16;
    while (after - before > 1) {
        const int x = before + (after - before) / 2;
        (field()->cursorPositionAt(QPoint(x, middle)) > 0 ? after : before) = x;
    }
    const TextLine line(shown, field()->font());
    return after - line.x(1) / 2;
}

void ValueFieldAccessible::textChanged()
{
    if (announcementDue)
        return;
    announcementDue = true;
    sinceDue.start();
    const qint64 waited = sinceAnnounced.isValid() ? sinceAnnounced.elapsed()
                                                   : AnnouncementInterval;
    if (waited >= AnnouncementInterval)
        announce();
    else
        announceIn(int(AnnouncementInterval - waited));
}

void ValueFieldAccessible::announceIn(int milliseconds)
{
    QTimer::singleShot(milliseconds, widget(),
                       [shown = widget(), call = ++lastCall] { announceFor(shown, call); });
}

// Looked up again when due: the interface goes with its field. Only the call
// asked for last announces; one it took the place of does nothing.
void ValueFieldAccessible::announceFor(QWidget *shown, quint64 call)
{
    auto *field = dynamic_cast<ValueFieldAccessible *>(QAccessible::queryAccessibleInterface(shown));
    if (field && field->lastCall == call)
        field->announce();
}

void ValueFieldAccessible::announce()
{
    if (isBeingRead()) {
        announceIn(int(ReadingPause - sincePieceAsked.elapsed()));
        return;
    }
    announcementDue = false;
    const QString shown = field()->text();
    if (shown == announcedText)
        return;
    // The caret follows the text to its end: a reader asks for it when it
    // needs it, and is not told of each move.
    QAccessibleTextUpdateEvent update(widget(), 0, asText(announcedText), asText(shown));
    update.setCursorPosition(field()->cursorPosition());
    deliver(&update);
    announcedText = shown;
    sinceAnnounced.start();
}
