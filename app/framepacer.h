#ifndef FRAMEPACER_H
#define FRAMEPACER_H

#include <QElapsedTimer>
#include <QObject>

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
    bool holdBack();
    void frameWanted();

    // Milliseconds: longer than any compositor takes to ask for a frame of a
    // window it shows.
    static constexpr qint64 MaxFrameWait = 100;

    QWidget *window;
    QElapsedTimer sinceRequest;
    bool waiting = false;
    bool changed = false;
};

#endif // FRAMEPACER_H
