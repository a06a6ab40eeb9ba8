// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SENTREGION_H
#define SENTREGION_H

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

// What a window sends to the display: the parts of it that its widgets
// repaint, which its backing store then flushes, rectangle by rectangle.
// Collected from the paint events of the window's widgets, in the window's
// device pixels, until taken.
class SentRegion : public QObject
{
public:
    struct Sent
    {
        qint64 pixels = 0;
        int rectangles = 0;
    };

    explicit SentRegion(QWidget *window)
        : QObject(window)
        , window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // What was sent since the last call.
    Sent take()
    {
        Sent sent;
        const qreal ratio = window->devicePixelRatioF();
        for (const QRect &rect : region)
            sent.pixels += qRound64(rect.width() * ratio) * qRound64(rect.height() * ratio);
        sent.rectangles = region.rectCount();
        region = QRegion();
        return sent;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (widget->window() == window) {
            region += static_cast<QPaintEvent *>(event)->region().translated(
                    widget->mapTo(window, QPoint()));
        }
        return false;
    }

private:
    QWidget *window;
    QRegion region;
};

#endif // SENTREGION_H
