#ifndef PAINTCOUNTER_H
#define PAINTCOUNTER_H

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives: its redraws.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QObject *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    int count() const { return paints; }
    void clear() { paints = 0; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }

private:
    int paints = 0;
};

#endif // PAINTCOUNTER_H
