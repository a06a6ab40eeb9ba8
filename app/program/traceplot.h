// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TRACEPLOT_H
#define TRACEPLOT_H

#include "paintbudget.h"

#include <QTimer>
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
//
// The library lays the plot out anew for every drawing: every axis's ticks
// computed and labelled, margins and rectangles worked out. Here it is laid
// out again only when what it is laid out from may have changed: the size, an
// axis range, or anything else up to a replot(), where the library's own
// settings take effect.
//
// A redraw repaints only what changed: where the line was last painted and
// where it lies now. The rest of the frame keeps its pixels, which are those a
// whole repaint would paint again, so the picture is the same while the
// display is sent a small part of the frame. What is repainted is decided
// apart from when: damagedRegion() says what the next paint must cover, and
// every paint keeps track of the line it leaves on the widget.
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

    // Paints what changed of the plot at once while its window is exposed,
    // unless painting would take more than half the thread's time (see
    // PaintBudget): then at the next redraw, or once the budget allows if none
    // comes. While the window is not exposed it marks the whole plot for
    // painting, which the toolkit does as soon as the window is exposed again.
    // Where the compositor asks for frames, as on Wayland, what changed is only
    // marked, and painted in the frame asked for.
    void redraw();

    // What the next paint must cover for the widget to show the plot's
    // current state exactly as a whole repaint would: the line as last
    // painted and as it lies now, in a bounded number of rectangles; or the
    // whole widget where that would not pay or is not known. Axis ranges and
    // everything but the graphs' data are taken as they were at the last
    // whole repaint, which a replot() makes.
    QRegion damagedRegion() const;

    // Whether a redraw is held back by the budget, still to be painted, and
    // in how many milliseconds a redraw would paint at once.
    bool redrawHeld() const { return heldRedraw.isActive(); }
    int msecsUntilRedrawPaints() const { return budget.msecsUntilAllowed(); }

    // How many times the lines' footprint has been worked out: at most once
    // for each state of the data, however often a redraw and its paint ask.
    int footprintComputations() const { return footprintsWorkedOut; }

protected:
    void updateLayout() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void paintChanges();
    void paintWhole(QCPPainter *painter);
    void paintWithin(QCPPainter *painter, const QRegion &painted);
    QRegion uncoveredBackground() const;
    static void fillWithin(QCPPainter *painter, const QRegion &area, const QBrush &brush);
    QVector<QPair<QCPAxisRect *, QBrush>> fillAxisRectBackgrounds(QCPPainter *painter,
                                                                  const QRegion &painted);
    bool regionPays() const;
    qreal lineReach(const QCPGraph *line, int points) const;
    QRegion lineFootprint() const;
    void notePainted(const QRegion &painted, bool whole);

    using LayoutState = QPair<QRect, QVector<QCPRange>>;
    LayoutState layoutState() const;

    PaintBudget budget;
    // A redraw held back by the budget, painted when it allows, unless
    // another redraw paints it first.
    QTimer heldRedraw;
    // What the plot was last laid out from; nothing until it is, and after a
    // replot(), which lays it out again whatever the state (no viewport
    // matches the null rectangle).
    LayoutState laidOutFrom;
    // Where the widget's pixels may show the line, as far as its paints tell.
    QRegion shownLine;
    // The device pixel ratio of the last whole paint.
    qreal shownRatio = 0;
    // Until a whole paint the widget's pixels are not known.
    bool shownKnown = false;
    // The lines' footprint and what it was worked out from.
    mutable QRegion footprint;
    mutable QVector<QPointF> footprintPoints;
    mutable qreal footprintReach = 0;
    mutable QRect footprintBounds;
    mutable int footprintsWorkedOut = 0;
};

#endif // TRACEPLOT_H
