#ifndef TRACEPLOT_H
#define TRACEPLOT_H

#include <qcustomplot.h>

// The window's plot: a QCustomPlot that paints its layers straight onto the
// widget.
//
// The library's replot() draws every layer into a paint buffer of the
// widget's size, clearing each buffer first, and its paint event fills the
// widget's background and then blends the buffers onto it: several passes
// over the whole frame for every redraw, on the program's only thread. Here
// the paint event draws the same layers, in the same order and with the same
// painter settings, onto the widget itself, and fills the background only
// where the axis rectangle's own background leaves it visible: one pass over
// the frame plus what the layers draw. With opaque backgrounds, as here, the
// pixels are those of the library's own drawing. It relies on the library's
// protected drawing interface (draw(), the layers' draw order), which the
// tests compare pixel by pixel against the library's own buffered drawing.
//
// Resizing only sets the new viewport: the library would replot into its
// buffers, which this plot never shows, and keep them at the widget's size.
class TracePlot : public QCustomPlot
{
    Q_OBJECT

public:
    explicit TracePlot(QWidget *parent = nullptr);

    // Sets a plot up to show the trace: one graph of the given points, keys
    // edge to edge, -1.1 ... 1.1 up the height, a 2-pixel green line on black
    // and nothing else. The window's plot is set up so, and so are the plain
    // plots that the tests and benchmarks compare it with.
    static void setUpTrace(QCustomPlot *plot, const QVector<double> &keys,
                           const QVector<double> &values);

    // The trace's pen: 2 pixels of solid green, square caps, bevel joins.
    static QPen tracePen();

    // Paints the plot's current state at once while its window is exposed;
    // otherwise only marks it for painting, which the toolkit does as soon as
    // the window is exposed again. Where the compositor asks for frames, as on
    // Wayland, it is only marked, and painted in the next frame asked for.
    void redraw();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRegion uncoveredBackground() const;
};

#endif // TRACEPLOT_H
