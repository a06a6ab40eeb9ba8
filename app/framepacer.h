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
//
// A close waits for the compositor's answer to the last frame, too. The
// toolkit's Wayland client (Qt 6.4) takes a frame's answer on a thread of its
// own, where it releases the frame request, and hiding a window releases a
// request still unanswered on the main thread, the two unguarded: a window
// hidden just as the answer comes releases it twice, and the process aborts
// or reads freed memory. So the pacer holds the close, and every paint with it
// (each would ask for another frame), until the platform window's next update
// request, which the toolkit delivers only once no frame request is left,
// and one more (see closeAnswered()); then the window closes at once. The
// hold ends at most MaxCloseWait after the last frame request, so a window
// the compositor leaves without an answer, as it leaves a window it does not
// show, closes within that time, or at once if it was hidden longer ago.
class FramePacer : public QObject
{
    Q_OBJECT

public:
    // Paces the given top-level widget, which becomes the pacer's parent.
    explicit FramePacer(QWidget *window);

    // Whether the platform tells a window when to draw its next frame, so
    // that a window there is paced.
    static bool isNeeded();

public slots:
    // Tells the pacer that the window has just changed, as a tick changes it:
    // a frame the compositor has asked for is painted now.
    void windowChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Closing { No, Held, Answered, Going };

    bool holdBack();
    void frameWanted();
    void paintFrame();
    bool holdClose(QEvent *close);
    void closeAnswered();
    void letClose();

    // Milliseconds: longer than any compositor takes to ask for a frame of a
    // window it shows.
    static constexpr qint64 MaxFrameWait = 100;
    // Milliseconds after the last frame request that a close waits for its
    // answer at most: twice MaxFrameWait, which a busy machine's answers
    // pass at times (a sanitizer build on two busy cores), and short enough
    // that the close of a window the compositor has just hidden, which gets
    // no answer, is still prompt.
    static constexpr int MaxCloseWait = 200;

    // Milliseconds a frame asked for waits for the window's next change: more
    // than the ticks' period, so that a running trace's frames go with its
    // ticks.
    static constexpr int MaxChangeWait = 15;

    QWidget *window;
    QElapsedTimer sinceRequest;
    QTimer closeDeadline;
    QTimer changeDeadline;
    PaintBudget budget;
    bool waiting = false;
    bool changed = false;
    // The compositor has asked for the frame, which waits for the next change.
    bool wanted = false;
    Closing closing = Closing::No;
};

#endif // FRAMEPACER_H
