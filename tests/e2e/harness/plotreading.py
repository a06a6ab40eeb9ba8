# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the plot off a screenshot of the window: where it is and what it shows."""


def is_black(p):
    return p[0] < 16 and p[1] < 16 and p[2] < 16


def is_greenish(p):
    return p[1] > p[0] + 8 and p[1] > p[2] + 8


def longest_run(flags):
    """(first, last) index of the longest run of true flags, or None."""
    best, start = None, None
    for i, flag in enumerate(list(flags) + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            if best is None or i - 1 - start > best[1] - best[0]:
                best = (start, i - 1)
            start = None
    return best


def plot_box(image):
    """(left, top, right, bottom) of the plot: the black field, found as the
    longest stretch of black or trace along its middle row and column (text
    elsewhere may hold such pixels too), bounds inclusive."""
    w, h = image.size
    px = image.load()
    on_plot = lambda p: is_black(p) or is_greenish(p)
    across = longest_run(on_plot(px[x, h // 3]) for x in range(w))
    if across is None:
        return None
    left, right = across
    x = (left + right) // 2
    top, bottom = longest_run(on_plot(px[x, y]) for y in range(h))
    return left, top, right, bottom


def plot_image(image):
    box = plot_box(image)
    if box is None:
        return None
    left, top, right, bottom = box
    return image.crop((left, top, right + 1, bottom + 1))


def columns(plot):
    """For each column of the plot, (first, last) row with green, or None."""
    w, h = plot.size
    px = plot.load()
    spans = []
    for x in range(w):
        rows = [y for y in range(h) if is_greenish(px[x, y])]
        spans.append((rows[0], rows[-1]) if rows else None)
    return spans


def foreign_pixels(plot):
    """Pixels that are neither black nor a shade of the trace."""
    return sum(1 for p in plot.getdata() if not is_black(p) and not is_greenish(p))


def is_flat_line(plot):
    """A flat line through the vertical middle, edge to edge (the left axis's
    black base line may cover column 0)."""
    w, h = plot.size
    spans = columns(plot)
    middle = h // 2
    return (all(s is not None and s[0] >= middle - 3 and s[1] <= middle + 2 for s in spans[1:])
            and foreign_pixels(plot) == 0)


def swing(plot, first_column=0):
    """(highest, lowest) rows reached by the trace from first_column on, or
    None where there is no trace."""
    spans = [s for s in columns(plot)[first_column:] if s is not None]
    if not spans:
        return None
    return min(s[0] for s in spans), max(s[1] for s in spans)


def swing_reaches_edges(plot):
    """Whether the trace reaches the top and the bottom tenth of the plot."""
    reached = swing(plot)
    height = plot.size[1]
    return reached is not None and reached[0] <= height // 10 and \
        reached[1] >= height * 9 // 10


def middle_crossings(plot):
    """Columns where the trace crosses the plot's middle row: the centres of
    its short green runs there (a long one is the flat line lying along it).
    Reads one row, so it costs little at any size."""
    w, h = plot.size
    row = [is_greenish(plot.getpixel((x, h // 2))) for x in range(w)] + [False]
    crossings, start = [], None
    for x, green in enumerate(row):
        if green and start is None:
            start = x
        elif not green and start is not None:
            if x - start <= max(8, h // 40):
                crossings.append((start + x - 1) / 2)
            start = None
    return crossings


def half_cycle_widths(plot):
    """(left, right): the mean distance between crossings of the middle in the
    left and in the right half of the plot, in columns; None for a half with
    fewer than three crossings. A trace that keeps one tick rate has the same
    widths at both ends; one whose rate falls is wide on the left, narrow on
    the right."""
    middle = plot.size[0] / 2
    crossings = middle_crossings(plot)
    widths = []
    for half in ([c for c in crossings if c < middle], [c for c in crossings if c >= middle]):
        widths.append((half[-1] - half[0]) / (len(half) - 1) if len(half) >= 3 else None)
    return tuple(widths)


def samples_per_cycle(plot, samples=414):
    """Reads the tick rate off a trace that has run long enough to fill the
    plot: twice the mean distance between crossings of the middle, in
    samples. None if there are too few crossings."""
    crossings = middle_crossings(plot)
    if len(crossings) < 3:
        return None
    mean_gap = (crossings[-1] - crossings[0]) / (len(crossings) - 1)
    return 2 * mean_gap * (samples - 1) / plot.size[0]
