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
// whole; when no change is held back, that is the text shown. Whatever the
// offset and boundary asked for, no search goes past either end of the text.
class ValueFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // Milliseconds. A reader asks about every change it is told of; told four
    // times a second, Orca, busy asking, let key presses time out in a
    // 3840 x 2160 window; told twice a second, it never did.
    static constexpr int AnnouncementInterval = 500;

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

    // The text the field shows, a single line.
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
    QString itemNear(int offset, int step, QAccessible::TextBoundaryType boundaryType,
                     int *startOffset, int *endOffset) const;
    int textLeft() const;
    void textChanged();
    void announce();

    // The handler notify() hands events to; the toolkit keeps a bare
    // function as its handler, and so this is kept as the toolkit keeps it.
    static QAccessible::UpdateHandler handedOnTo;

    QString announcedText;
    QElapsedTimer sinceAnnounced;
    bool announcementDue = false;
};

#endif // VALUEFIELDACCESSIBLE_H
