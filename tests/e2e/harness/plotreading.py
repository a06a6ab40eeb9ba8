# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the plot off a screenshot of the window: where it is and what it shows."""

import math
import statistics

from PIL import ImageChops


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


def trace_rows(plot):
    """For each column of the plot, the middle of the trace in it, in rows
    from the top edge (a line centred on a pixel's top edge is at its row),
    weighted by how green each pixel is; None where it shows no trace."""
    red, green, blue = plot.convert("RGB").split()
    greenness = ImageChops.subtract(green, ImageChops.lighter(red, blue))
    px = greenness.load()
    w, h = plot.size
    middles = []
    for x in range(w):
        box = greenness.crop((x, 0, x + 1, h)).getbbox()
        if box is None:
            middles.append(None)
            continue
        weights = [(y, px[x, y]) for y in range(box[1], box[3])]
        total = sum(weight for _, weight in weights)
        middles.append(sum((y + 0.5) * weight for y, weight in weights) / total)
    return middles


def sample_values(plot, samples=414):
    """The value of each sample, read off the trace: each segment between
    two samples is straight, so its middle columns, clear of the joints, give
    a line whose ends are the samples; each sample is the mean of its two
    segments' ends. The plot maps -1.1 ... 1.1 onto its height and the keys
    onto its width. None for a sample that cannot be read."""
    w, h = plot.size
    middles = trace_rows(plot)
    step = w / (samples - 1)
    ends = [[] for _ in range(samples)]
    for i in range(samples - 1):
        left, right = i * step, (i + 1) * step
        # Columns that hold no sample. Those beside one are tinted by the
        # next segment's square cap too, but leaving them out as well costs
        # more than it gains: read so, the intervals between samples, which
        # are whole milliseconds, come out within 0.1 ms of one at 1920 x
        # 1080 and 0.02 ms at 3840 x 2160.
        points = [(x + 0.5, middles[x]) for x in range(int(math.ceil(left + 0.5)),
                                                       int(math.floor(right - 0.5)) + 1)
                  if x + 1 <= right - 0.5 and middles[x] is not None]
        if len(points) < 2:
            continue
        slope, intercept = statistics.linear_regression(*zip(*points))
        ends[i].append(intercept + slope * left)
        ends[i + 1].append(intercept + slope * right)
    return [((h - 1) - sum(e) / len(e)) / h * 2.2 - 1.1 if e else None for e in ends]


def sample_phases(plot, samples=414, steepest_share=0.8):
    """When in its second each sample was taken (0 <= phase < 1: the
    millisecond field of the clock over 1000), from its value and from
    whether the trace falls or rises through it; None for a sample whose
    value lies beyond steepest_share of the swing, near a peak or a trough,
    where the value says little of the time."""
    values = sample_values(plot, samples)
    phases = []
    for i, value in enumerate(values):
        around = values[max(i - 1, 0)], values[min(i + 1, samples - 1)]
        if value is None or abs(value) > steepest_share or None in around:
            phases.append(None)
            continue
        phase = math.acos(value) / (2 * math.pi)
        phases.append(phase if around[1] < around[0] else 1 - phase)
    return phases


def tick_intervals(phases):
    """Milliseconds between each two neighbouring samples whose phases (see
    sample_phases) can be read: at 100 ticks a second, 10 for a tick on time."""
    return [1000 * ((b - a) % 1) for a, b in zip(phases, phases[1:])
            if a is not None and b is not None]


def timing_errors(phases, period_ms=10):
    """How far each sample was taken from a steady clock's ticks, in
    milliseconds: within each stretch of neighbouring samples whose phases
    (see sample_phases) can be read (a flank of the cosine), against the
    straight line fitted to their times. A stretch ends where a tick came
    half a period late or more, which tick_intervals shows. The clock is read
    to the millisecond, so ticks exactly on time show errors of up to half of
    one."""
    stretches, stretch = [], []
    for phase in phases + [None]:
        if phase is not None and stretch:
            step = 1000 * ((phase - stretch[-1][1]) % 1)
            if step >= 1.5 * period_ms:
                stretches.append(stretch)
                stretch = []
        if phase is None:
            stretches.append(stretch)
            stretch = []
            continue
        # Unwrapped across the second's turn.
        taken = stretch[-1][1] + ((phase - stretch[-1][1]) % 1) if stretch else phase
        stretch.append((len(stretch), taken))
    errors = []
    for stretch in stretches:
        if len(stretch) < 5:
            continue
        slope, intercept = statistics.linear_regression(*zip(*stretch))
        errors.extend(1000 * (t - intercept - slope * i) for i, t in stretch)
    return errors
