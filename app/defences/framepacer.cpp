// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framepacer.h"
#include "platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

FramePacer::FramePacer(QWidget *window, int changeWait)
    : QObject(window)
    , window(window)
{
    changeDeadline.setSingleShot(true);
    changeDeadline.setTimerType(Qt::PreciseTimer);
    changeDeadline.setInterval(changeWait);
    connect(&changeDeadline, &QTimer::timeout, this, &FramePacer::paintFrame);
    window->installEventFilter(this);
}

bool FramePacer::isNeeded()
{
    return Platform::isWayland();
}

bool FramePacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest)
        return false;
    if (watched == window)
        return holdBack();
    // The window's platform window: the frame the pacer asked for is due.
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
    if (!wanted)
        return;
    changeDeadline.stop();
    wanted = false;
    changed = false;
    budget.started();
    QEvent sync(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &sync);
    budget.finished();
}
