// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FLOORTRACE_H
#define FLOORTRACE_H

#include <QPolygonF>
#include <QVector>
#include <QWidget>

// The least any redraw of the trace costs: one fill of the field and the line
// alone, drawn with QPainter as the plot draws it (the same pen, segment by
// segment), with nothing else around them.
class FloorTrace : public QWidget
{
public:
    explicit FloorTrace(QWidget *parent = nullptr);

    void setValues(const QVector<double> &values);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPolygonF points;
};

#endif // FLOORTRACE_H
