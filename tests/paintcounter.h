// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PAINTCOUNTER_H
#define PAINTCOUNTER_H

#include <QPaintEvent>
#include <QWidget>

// Counts the paint events a widget receives: its redraws, and those of them
// that repaint only part of it.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
        : QObject(widget)
        , widget(widget)
    {
        widget->installEventFilter(this);
    }

    int count() const { return paints; }
    int partial() const { return partialPaints; }
    void clear() { paints = partialPaints = 0; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRegion painted = static_cast<QPaintEvent *>(event)->region();
            partialPaints += !(QRegion(widget->rect()) - painted).isEmpty();
        }
        return false;
    }

private:
    QWidget *widget;
    int paints = 0;
    int partialPaints = 0;
};

#endif // PAINTCOUNTER_H
