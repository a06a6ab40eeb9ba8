// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framepacer.h"
#include "platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

FramePacer::FramePacer(QWidget *window)
    : QObject(window)
    , window(window)
{
    closeDeadline.setSingleShot(true);
    connect(&closeDeadline, &QTimer::timeout, this, &FramePacer::letClose);
    changeDeadline.setSingleShot(true);
    changeDeadline.setTimerType(Qt::PreciseTimer);
    changeDeadline.setInterval(MaxChangeWait);
    connect(&changeDeadline, &QTimer::timeout, this, &FramePacer::paintFrame);
    window->installEventFilter(this);
}

bool FramePacer::isNeeded()
{
    return Platform::isWayland();
}

bool FramePacer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::Close)
        return holdClose(event);
    if (event->type() != QEvent::UpdateRequest)
        return false;
    if (watched == window)
        return holdBack();
    // The window's platform window: the frame the pacer asked for is due.
    if (closing == Closing::Held) {
        closeAnswered();
        return true;
    }
    if (closing == Closing::Answered) {
        letClose();
        return true;
    }
    if (!waiting)
        return false;
    frameWanted();
    return true;
}

// The widget's update request syncs its backing store and commits it: held
// back while the compositor has not yet asked for the next frame. Otherwise
// it goes ahead, and the pacer asks to hear when the frame after it is wanted.
// The toolkit answers that request only after a commit, and a sync commits
// nothing while the window is not exposed or nothing in it changed; so a
// request left unanswered for MaxFrameWait no longer holds updates back.
bool FramePacer::holdBack()
{
    if (closing != Closing::No)
        return true;
    if (wanted || (waiting && sinceRequest.elapsed() < MaxFrameWait)) {
        changed = true;
        return true;
    }
    QWindow *shown = window->windowHandle();
    if (!shown)
        return false;
    // The platform window's update request tells when the frame is wanted;
    // installing the filter again only keeps it first.
    shown->installEventFilter(this);
    waiting = true;
    changed = false;
    sinceRequest.start();
    shown->requestUpdate();
    return false;
}

void FramePacer::frameWanted()
{
    waiting = false;
    if (!changed)
        return;
    wanted = true;
    changeDeadline.start();
}

// A frame that painting's budget holds back waits for a later change; the
// deadline is for a window that stops changing.
void FramePacer::windowChanged()
{
    if (!wanted)
        return;
    if (budget.allows())
        paintFrame();
    else
        changeDeadline.start();
}

void FramePacer::paintFrame()
{
    if (!wanted || closing != Closing::No)
        return;
    changeDeadline.stop();
    wanted = false;
    changed = false;
    budget.started();
    QEvent sync(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &sync);
    budget.finished();
}

// The close that the user or the compositor asked for waits until no frame
// request is left; one asked for again meanwhile waits with it. A window
// not shown closes at once: it has no frame request. The wait ends at most
// MaxCloseWait after the last frame request: a compositor leaves a window it
// does not show (minimised, on another workspace) without an answer until it
// shows it again: such a window closes at most that long after it was
// hidden, at once if it was hidden longer ago.
bool FramePacer::holdClose(QEvent *close)
{
    if (closing == Closing::Going)
        return false;
    QWindow *shown = window->windowHandle();
    if (closing == Closing::No) {
        if (!shown || !window->isVisible())
            return false;
        const qint64 unanswered = waiting ? sinceRequest.elapsed() : 0;
        if (unanswered >= MaxCloseWait)
            return false;
        closing = Closing::Held;
        shown->installEventFilter(this);
        shown->requestUpdate();
        closeDeadline.start(int(MaxCloseWait - unanswered));
    }
    close->ignore();
    return true;
}

// The compositor's answer to the last frame came on the toolkit's frame
// thread, which hands it over while it still holds the window's frame lock.
// The close waits for one more update request, asked for here: asking takes
// that lock, so the frame thread has let go of it before the close destroys
// the window's platform window, the lock with it.
void FramePacer::closeAnswered()
{
    closing = Closing::Answered;
    if (QWindow *shown = window->windowHandle())
        shown->requestUpdate();
}

// Closes the window while no frame request is left, before anything can
// paint and ask for another.
void FramePacer::letClose()
{
    if (closing != Closing::Held && closing != Closing::Answered)
        return;
    closeDeadline.stop();
    changeDeadline.stop();
    wanted = false;
    closing = Closing::Going;
    window->close();
    closing = Closing::No;
}
