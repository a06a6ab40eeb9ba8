#ifndef REFERENCETRACE_H
#define REFERENCETRACE_H

#include <QVector>
#include <QWidget>

// The trace drawn with QPainter alone: the same polyline, pen and field as the
// program's plot, as a yardstick for the plotting library's redraw.
class ReferenceTrace : public QWidget
{
public:
    explicit ReferenceTrace(QWidget *parent = nullptr);

    void setValues(const QVector<double> &values);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVector<double> values;
    QPolygonF points;
};

#endif // REFERENCETRACE_H
