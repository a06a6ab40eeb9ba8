// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WINDOWPARTS_H
#define WINDOWPARTS_H

#include "traceplot.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// The window's parts as tests and benchmarks reach them: by the names the
// form gives them, which are the program's and stay as they are. Each part is
// looked up once, on first use; a part that is missing ends the run at once,
// naming it, rather than leaving a null pointer to crash on later.
class WindowParts
{
public:
    explicit WindowParts(QWidget &window) : window(window) { }

    TracePlot *plot() const { return found(plotPart, "customPlot"); }
    // The value field.
    QLineEdit *field() const { return found(fieldPart, "lineEdit"); }
    // "Inicia".
    QPushButton *startButton() const { return found(startPart, "pushButton"); }
    // "Para".
    QPushButton *stopButton() const { return found(stopPart, "pushButton_2"); }

    // The window's own timer: its direct child timer, which has no name.
    QTimer *timer() const
    {
        if (!timerPart) {
            timerPart = window.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
            if (!timerPart)
                qFatal("WindowParts: the window has no timer of its own");
        }
        return timerPart;
    }

    // One tick of the trace, as the timer's timeout gives it.
    void tick() const
    {
        if (!QMetaObject::invokeMethod(&window, "on_timer"))
            qFatal("WindowParts: the window has no slot on_timer()");
    }

private:
    template <typename Part>
    Part *found(Part *&part, const char *name) const
    {
        if (!part) {
            part = window.findChild<Part *>(QLatin1String(name));
            if (!part)
                qFatal("WindowParts: the window has no %s named \"%s\"",
                       Part::staticMetaObject.className(), name);
        }
        return part;
    }

    QWidget &window;
    mutable TracePlot *plotPart = nullptr;
    mutable QLineEdit *fieldPart = nullptr;
    mutable QPushButton *startPart = nullptr;
    mutable QPushButton *stopPart = nullptr;
    mutable QTimer *timerPart = nullptr;
};

#endif // WINDOWPARTS_H
