// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FRAMEPACER_H
#define FRAMEPACER_H

#include "paintbudget.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// Paints a top-level widget only when its compositor asks for a frame.
//
// The toolkit syncs and commits a window's backing store as soon as any of
// its widgets changed: at every tick, whether or not the compositor will show
// that frame. On Wayland the compositor says when it wants the next frame
// (its frame callbacks, which QWindow::requestUpdate() waits for): after each
// commit the pacer holds back the window's updates until then, and the
// changes made meanwhile are painted together, the newest state, in one
// frame. Only the toolkit's update requests are held; exposure and resizing
// still paint at once.
//
// A frame the compositor asks for is painted right after the window's next
// change (windowChanged(), after each tick), not as the request comes: a
// paint begun at a tick ends before the next is due, where one begun at any
// moment makes the tick that falls within it late. Painting also keeps within
// half the thread's time (PaintBudget). A frame asked for while nothing
// changes, once the trace stands still, is painted MaxChangeWait later.
class FramePacer : public QObject
{
    Q_OBJECT

public:
    // Milliseconds a frame asked for waits for the window's next change: more
    // than the ticks' period, so that a running trace's frames go with its
    // ticks.
    static constexpr int MaxChangeWait = 15;

    // Paces the given top-level widget, which becomes the pacer's parent; a
    // frame asked for waits changeWait milliseconds at most for a change.
    explicit FramePacer(QWidget *window, int changeWait = MaxChangeWait);

    // Whether the platform tells a window when to draw its next frame, so
    // that a window there is paced.
    static bool isNeeded();

    // Tells the pacer that the window has just changed, as a tick changes it:
    // a frame the compositor has asked for is painted now, before this returns.
    void windowChanged();

    // Whether the compositor has asked for a frame that waits for a change.
    bool frameDue() const { return wanted; }

    // Milliseconds since the frame last asked for, while it is unanswered; 0
    // once answered.
    qint64 unansweredFor() const { return waiting ? sinceRequest.elapsed() : 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool holdBack();
    void frameWanted();
    void paintFrame();

    // Milliseconds: longer than any compositor takes to ask for a frame of a
    // window it shows.
    static constexpr qint64 MaxFrameWait = 100;

    QWidget *window;
    QElapsedTimer sinceRequest;
    QTimer changeDeadline;
    PaintBudget budget;
    bool waiting = false;
    bool changed = false;
    // The compositor has asked for the frame, which waits for the next change.
    bool wanted = false;
};

#endif // FRAMEPACER_H
