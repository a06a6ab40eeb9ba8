// SPDX-FileCopyrightText: 2027 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CLOSEHOLD_H
#define CLOSEHOLD_H

#include <QObject>
#include <QTimer>

class FramePacer;
class QWidget;

// Holds a paced window's close until the compositor has answered its last
// frame request.
//
// The toolkit's Wayland client (Qt 6.4) takes a frame's answer on a thread of
// its own, where it releases the frame request, and hiding a window releases
// a request still unanswered on the main thread, the two unguarded: a window
// hidden just as the answer comes releases it twice, and the process aborts
// or reads freed memory. So the close, and every paint with it (each would
// ask for another frame), waits for the platform window's next update
// request, which the toolkit delivers only once no frame request is left,
// and one more (see closeAnswered()); then the window closes at once. The
// hold ends at most MaxCloseWait after the last frame request, so a window
// the compositor leaves without an answer, as it leaves a window it does not
// show, closes within that time, or at once if it was hidden longer ago.
class CloseHold : public QObject
{
    Q_OBJECT

public:
    // Holds the closes of the top-level widget that the pacer paces, which
    // becomes the hold's parent; made after the pacer, so that it sees the
    // window's events first.
    CloseHold(QWidget *window, const FramePacer *pacer);

    // Whether the toolkit's close can meet a frame request's answer: Qt 6 on
    // Wayland. Qt 5's Wayland client guards both releases with a mutex, and
    // its close only hides the platform window.
    static bool isNeeded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Closing { No, Held, Answered, Going };

    bool holdClose(QEvent *close);
    void closeAnswered();
    void letClose();

    // Milliseconds after the last frame request that a close waits for its
    // answer at most: twice the frame pacer's longest wait for a frame, which
    // a busy machine's answers pass at times (a sanitizer build on two busy
    // cores), and short enough that the close of a window the compositor has
    // just hidden, which gets no answer, is still prompt.
    static constexpr int MaxCloseWait = 200;

    QWidget *window;
    const FramePacer *pacer;
    QTimer deadline;
    Closing closing = Closing::No;
};

#endif // CLOSEHOLD_H
