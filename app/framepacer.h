// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FRAMEPACER_H
#define FRAMEPACER_H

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
// A close waits for the compositor's answer to the last frame, too. The
// toolkit's Wayland client (Qt 6.4) takes a frame's answer on a thread of its
// own, where it releases the frame request, and hiding a window releases a
// request still unanswered on the main thread, the two unguarded: a window
// hidden just as the answer comes releases it twice, and the process aborts
// or reads freed memory. So the pacer holds the close, and every paint with it
// (each would ask for another frame), until the platform window's next update
// request, which the toolkit delivers only once no frame request is left;
// then the window closes at once.
class FramePacer : public QObject
{
    Q_OBJECT

public:
    // Paces the given top-level widget, which becomes the pacer's parent.
    explicit FramePacer(QWidget *window);

    // Whether the platform tells a window when to draw its next frame, so
    // that a window there is paced.
    static bool isNeeded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Closing { No, Held, Going };

    bool holdBack();
    void frameWanted();
    bool holdClose(QEvent *close);
    void letClose();

    // Milliseconds: longer than any compositor takes to ask for a frame of a
    // window it shows.
    static constexpr qint64 MaxFrameWait = 100;
    // Milliseconds a close waits for the last frame's answer at most: far
    // longer than it takes on a busy machine (in a sanitizer build on two busy
    // cores, over MaxFrameWait at times). A window the compositor does not show
    // (minimised, on another workspace) may get no answer: it closes then.
    static constexpr int MaxCloseWait = 1000;

    QWidget *window;
    QElapsedTimer sinceRequest;
    QTimer closeDeadline;
    bool waiting = false;
    bool changed = false;
    Closing closing = Closing::No;
};

#endif // FRAMEPACER_H
