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
// back. So a paint waits until the last one, from its start, has cost no more
// than half the time since: with a paint cheaper than half a period that is
// every tick; with a dearer one, every other tick or fewer, the ticks in
// between keeping their time.
//
// A paint's cost is the processor time the thread spent on it. Time it spent
// waiting, for a display server or compositor that stalled (stopped, or
// reached over a slow link) or for a core the display server had, is not
// painting's cost: counted, a stall of some seconds would hold the next paint
// back as long again once the display server went on.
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

    // Nanoseconds of processor time the calling thread has used.
    static qint64 threadTime();

private:
    QElapsedTimer sinceStarted;
    qint64 threadTimeAtStart = 0;
    qint64 cost = 0; // nanoseconds of processor time the last paint took
};

#endif // PAINTBUDGET_H
