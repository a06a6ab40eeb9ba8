// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintbudget.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <time.h>
#endif

bool PaintBudget::allows() const
{
    return msecsUntilAllowed() == 0;
}

int PaintBudget::msecsUntilAllowed() const
{
    if (!sinceStarted.isValid())
        return 0;
    // Rounded up, so that a paint that waits that long is within the budget.
    const qint64 wait = 2 * cost - sinceStarted.nsecsElapsed();
    return wait > 0 ? int((wait + 999999) / 1000000) : 0;
}

void PaintBudget::started()
{
    sinceStarted.start();
    threadTimeAtStart = threadTime();
}

void PaintBudget::finished()
{
    cost = threadTime() - threadTimeAtStart;
}

qint64 PaintBudget::threadTime()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME &time) {
        return qint64(time.dwHighDateTime) << 32 | time.dwLowDateTime;
    };
    // In units of 100 ns.
    return (ticks(kernel) + ticks(user)) * 100;
#else
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#endif
}
