# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's controls as a screenshot shows them, and real clicks on them.

A window here is a ScreenArea of xsession: the X11 window itself, or the
program's window inside a nested Wayland compositor. Distances inside the
window are the layout's, in logical pixels, times the window's scale.
"""

from . import plotreading
from .processes import wait_for


def drawn_plot(window):
    """The plot, once it shows the flat line edge to edge; else None."""
    plot = plotreading.plot_image(window.screenshot())
    return plot if plot is not None and plotreading.is_flat_line(plot) else None


def first_frame(window):
    """Waits for the plot's first frame, the flat line, and returns the plot."""
    return wait_for(lambda: drawn_plot(window), 10, "the first frame")


def is_drawn(window):
    """Whether the plot is drawn, judged by the window's middle column alone:
    green with black above and below it. Costs the same at every window size,
    unlike reading the whole plot."""
    x, y, width, height = window.geometry()
    column = list(window.session.screenshot((x + width // 2, y, 1, height)).getdata())
    green = [i for i, p in enumerate(column) if plotreading.is_greenish(p)]
    return bool(green) and plotreading.is_black(column[green[0] - 2]) and \
        plotreading.is_black(column[green[-1] + 2])


def wait_drawn(window):
    """Waits for the plot to be drawn, at any window size."""
    wait_for(lambda: is_drawn(window), 10, "the plot drawn", interval=0.002)


def control_row(window):
    """Centre row and the x of "Para", the field and "Inicia" in the client area,
    once the plot is drawn (a window that has just been resized or restored
    may not have drawn yet)."""
    image = None

    def drawn():
        nonlocal image
        image = window.screenshot()
        return plotreading.plot_box(image)

    left, _, right, bottom = wait_for(drawn, 5, "the plot drawn")
    s = window.scale
    y = (bottom + 7 * s + image.size[1] - 11 * s) // 2
    return y, left + 12 * s, (left + right) // 2, right - 12 * s


def start_trace(window):
    """Clicks "Inicia"."""
    y, _, _, start_x = control_row(window)
    window.click(start_x, y)


def stop_trace(window):
    """Clicks "Para"."""
    y, stop_x, _, _ = control_row(window)
    window.click(stop_x, y)


def field_image(window):
    """The middle of the value field."""
    y, stop_x, field_x, _ = control_row(window)
    width = (field_x - stop_x) // 2
    s = window.scale
    return window.screenshot().crop((field_x - width, y - 6 * s, field_x + width, y + 7 * s))
