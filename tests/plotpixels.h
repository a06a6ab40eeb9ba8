// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PLOTPIXELS_H
#define PLOTPIXELS_H

#include <QColor>
#include <QImage>
#include <QVector>

#include <algorithm>
#include <cstring>

// What a person sees of the plot: the rows where each column shows the trace.
namespace PlotPixels {

inline bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

// Full-strength trace colour, as found in the core of the 2-pixel line.
inline bool isTrace(QRgb pixel)
{
    return qRed(pixel) < 40 && qGreen(pixel) > 150 && qBlue(pixel) < 40;
}

// Any tinge of green from the antialiased edges counts as trace too.
inline bool isGreenish(QRgb pixel)
{
    return qGreen(pixel) > qRed(pixel) + 8 && qGreen(pixel) > qBlue(pixel) + 8;
}

struct ColumnSpan
{
    int top = -1;    // first row with some green, -1 when none
    int bottom = -1; // last row with some green
};

inline QVector<ColumnSpan> traceColumns(const QImage &image)
{
    QVector<ColumnSpan> spans(image.width());
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!isGreenish(line[x]))
                continue;
            if (spans[x].top < 0)
                spans[x].top = y;
            spans[x].bottom = y;
        }
    }
    return spans;
}

// Pixels that are neither black nor some shade of the trace.
inline int foreignPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += !isBlack(line[x]) && !isGreenish(line[x]);
    }
    return count;
}

struct Difference
{
    int pixels = 0;  // pixels that differ in some channel by more than the tolerance
    int largest = 0; // the largest difference in any channel, out of 255
};

// How two pictures of the same size differ. Rows the same byte for byte, in
// pictures of one 32-bit format, are passed over: read pixel by pixel, a 4K
// picture takes seconds in a sanitizer build.
inline Difference difference(const QImage &a, const QImage &b, int tolerance = 0)
{
    Difference found;
    const bool rowsComparable = a.format() == b.format() && a.depth() == 32;
    const size_t rowBytes = size_t(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        if (rowsComparable && std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                          qAbs(qBlue(p) - qBlue(q))});
            found.pixels += channel > tolerance;
            found.largest = std::max(found.largest, channel);
        }
    }
    return found;
}

} // namespace PlotPixels

#endif // PLOTPIXELS_H
