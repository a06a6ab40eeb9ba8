// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef VALUEFIELDACCESSIBLE_H
#define VALUEFIELDACCESSIBLE_H

#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QString>

class QLineEdit;

// What assistive tools see of a read-only line edit that the program writes
// to, such as the value field: its text, answered exactly, and its changes,
// paced for people.
//
// The field's text changes a hundred times a second. Told of every change, a
// screen reader asks the program about each one, falls behind and leaves the
// user waiting; so changes are told at most once an announcement interval,
// each carrying the text shown then, and the last change always within one
// interval. Questions about the text are answered from the text last told
// of, so that a reader, which asks for the text in pieces, reads one value
// whole; when no change is held back, that is the text shown. While a reader
// keeps asking for pieces of it, the next change waits for it to pause, or,
// once it has waited for long, for the reading to reach the end of the text,
// so that a read in many pieces is of one value too. (Reads a person makes
// one by one, a character a key press, are of the value shown at each.)
//
// A field that says how long its text may be (its maxLength) is read as a
// text of that length, the text shown followed by blanks, as the rest of the
// field is. A reader may keep the offsets it read a value's length at and
// read the text again by them later, as Orca's flat review does: the text
// then always ends where it ended before, and no value is read cut short.
// Whatever the offset and boundary asked for, no search goes past either end
// of the text.
class ValueFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // Milliseconds. A reader asks about every change it is told of; told four
    // times a second, Orca, busy asking, let key presses time out in a
    // 3840 x 2160 window; told twice a second, it never did.
    static constexpr int AnnouncementInterval = 500;
    // Milliseconds. Questions for pieces of the text closer together than
    // this are one reading; a reader asks for the pieces of a value a
    // millisecond or two apart.
    static constexpr int ReadingPause = 100;
    // Milliseconds. No reader reads one value for longer; a change held back
    // this long is told as soon as a reading reaches the end of the text, so
    // that a client that asks without a pause is still told of changes.
    static constexpr int LongestReading = 2000;

    explicit ValueFieldAccessible(QLineEdit *field);

    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);
    // Installs notify() as the toolkit's accessibility update handler, in
    // front of the one installed before, if any, to which it hands events.
    static void installUpdateHandler();
    // Paces the text changes of such fields and hands every other event on
    // as it comes: to the handler installed before, or to the platform.
    static void notify(QAccessibleEvent *event);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The text the field shows, a single line, of the field's maxLength.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                         int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;

    // The field takes no input: its caret and selection are the field's own.
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

private:
    static void deliver(QAccessibleEvent *event);

    QLineEdit *field() const;
    QString told() const;
    QString toldText() const;
    QString asText(const QString &shown) const;
    void pieceAsked(int end, int length) const;
    bool isOverdue() const;
    bool isBeingRead() const;
    QString itemNear(int offset, int step, QAccessible::TextBoundaryType boundaryType,
                     int *startOffset, int *endOffset) const;
    int textLeft() const;
    void textChanged();
    void announceIn(int milliseconds);
    static void announceFor(QWidget *shown, quint64 call);
    void announce();

    // The handler notify() hands events to; the toolkit keeps a bare
    // function as its handler, and so this is kept as the toolkit keeps it.
    static QAccessible::UpdateHandler handedOnTo;

    QString announcedText;
    QElapsedTimer sinceAnnounced;
    QElapsedTimer sinceDue;
    // Questions change nothing but when a reader last asked for a piece,
    // and whether that piece left the rest of the text to read.
    mutable QElapsedTimer sincePieceAsked;
    mutable bool midReading = false;
    // The announcement asked for last, by when or by a reading's end.
    mutable quint64 lastCall = 0;
    bool announcementDue = false;
};

#endif // VALUEFIELDACCESSIBLE_H
