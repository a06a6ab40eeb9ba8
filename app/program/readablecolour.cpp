// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "readablecolour.h"

#include <algorithm>
#include <cmath>

namespace ReadableColour {

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
            + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor greyedText(const QColor &background, const QColor &text)
{
    constexpr int Steps = 64;
    for (int step = 1; step < Steps; ++step) {
        const double t = double(step) / Steps;
        const QColor grey = QColor::fromRgbF(
                background.redF() + t * (text.redF() - background.redF()),
                background.greenF() + t * (text.greenF() - background.greenF()),
                background.blueF() + t * (text.blueF() - background.blueF()));
        if (contrast(grey, background) >= MinimumContrast)
            return grey;
    }
    return text;
}

} // namespace ReadableColour
