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
    if (waiting && sinceRequest.elapsed() < MaxFrameWait) {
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
    changed = false;
    QEvent sync(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &sync);
}
