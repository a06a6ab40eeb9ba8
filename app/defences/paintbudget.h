// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PAINTBUDGET_H
#define PAINTBUDGET_H

#include <QElapsedTimer>

// Keeps painting to at most half of the main thread's time.
//
// The ticks run on the same thread as the paints. A paint that takes longer
// than the time until the next tick makes that tick late, and a tick later
// than a whole period is dropped: the samples then lie further apart in time,
// the trace grows steeper and the next paint costs more still, with no way
// back. So a paint waits until the last one, from its start, has taken no more
// than half the time since: with a paint cheaper than half a period that is
// every tick; with a dearer one, every other tick or fewer, the ticks in
// between keeping their time.
class PaintBudget
{
public:
    // Whether a paint now keeps within the budget.
    bool allows() const;

    // Milliseconds until a paint is within the budget: 0 when it is now.
    int msecsUntilAllowed() const;

    // Marks the start and the end of a paint.
    void started();
    void finished();

private:
    QElapsedTimer sinceStarted;
    qint64 cost = 0; // nanoseconds the last paint took
};

#endif // PAINTBUDGET_H
