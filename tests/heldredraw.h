// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef HELDREDRAW_H
#define HELDREDRAW_H

#include "traceplot.h"

#include <QCoreApplication>
#include <QTimer>

namespace HeldRedraw {

// Waits until the plot has painted the redraw that painting held back, if
// any: false when it still holds one after the time given.
inline bool painted(const TracePlot *plot, int milliseconds = 5000)
{
    // Its timeout wakes the loop should the redraw never come.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(milliseconds);
    while (plot->redrawHeld() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return !plot->redrawHeld();
}

} // namespace HeldRedraw

#endif // HELDREDRAW_H
