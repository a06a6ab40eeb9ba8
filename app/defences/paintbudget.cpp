// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintbudget.h"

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
}

void PaintBudget::finished()
{
    cost = sinceStarted.nsecsElapsed();
}
