// SPDX-FileCopyrightText: 2027 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "closehold.h"
#include "framepacer.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

CloseHold::CloseHold(QWidget *window, const FramePacer *pacer)
    : QObject(window)
    , window(window)
    , pacer(pacer)
{
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &CloseHold::letClose);
    window->installEventFilter(this);
}

bool CloseHold::isNeeded()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return FramePacer::isNeeded();
#else
    return false;
#endif
}

bool CloseHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::Close)
        return holdClose(event);
    if (event->type() != QEvent::UpdateRequest
        || (closing != Closing::Held && closing != Closing::Answered))
        return false;
    // The window's own update request would paint, and ask for a frame.
    if (watched == window)
        return true;
    // The platform window's: no frame request is left.
    if (closing == Closing::Held)
        closeAnswered();
    else
        letClose();
    return true;
}

// The close that the user or the compositor asked for waits until no frame
// request is left; one asked for again meanwhile waits with it. A window
// not shown closes at once: it has no frame request. The wait ends at most
// MaxCloseWait after the last frame request: a compositor leaves a window it
// does not show (minimised, on another workspace) without an answer until it
// shows it again: such a window closes at most that long after it was
// hidden, at once if it was hidden longer ago.
bool CloseHold::holdClose(QEvent *close)
{
    if (closing == Closing::Going)
        return false;
    QWindow *shown = window->windowHandle();
    if (closing == Closing::No) {
        if (!shown || !window->isVisible())
            return false;
        const qint64 unanswered = pacer->unansweredFor();
        if (unanswered >= MaxCloseWait)
            return false;
        closing = Closing::Held;
        // Installed now, the filter sees the platform window's update
        // requests before the pacer does.
        shown->installEventFilter(this);
        shown->requestUpdate();
        deadline.start(int(MaxCloseWait - unanswered));
    }
    close->ignore();
    return true;
}

// The compositor's answer to the last frame came on the toolkit's frame
// thread, which hands it over while it still holds the window's frame lock.
// The close waits for one more update request, asked for here: asking takes
// that lock, so the frame thread has let go of it before the close destroys
// the window's platform window, the lock with it.
void CloseHold::closeAnswered()
{
    closing = Closing::Answered;
    if (QWindow *shown = window->windowHandle())
        shown->requestUpdate();
}

// Closes the window while no frame request is left, before anything can
// paint and ask for another.
void CloseHold::letClose()
{
    if (closing != Closing::Held && closing != Closing::Answered)
        return;
    deadline.stop();
    closing = Closing::Going;
    window->close();
    closing = Closing::No;
}
