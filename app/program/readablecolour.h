// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef READABLECOLOUR_H
#define READABLECOLOUR_H

#include <QColor>

// The rule that keeps greyed text readable: WCAG 2's relative luminance and
// contrast ratio, and the search for the greyed colour.
namespace ReadableColour {

// The contrast that makes text readable (4.5:1 for normal text).
constexpr double MinimumContrast = 4.5;

// Of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const QColor &colour);

// From 1:1 (the same colour) to 21:1 (black and white), whichever is lighter.
double contrast(const QColor &a, const QColor &b);

// The colour on the way from background to text that is nearest to the
// background yet reaches MinimumContrast on it: greyed, but not faint. When
// not even the text reaches it, the text itself, the most readable colour
// the palette offers.
QColor greyedText(const QColor &background, const QColor &text);

} // namespace ReadableColour

#endif // READABLECOLOUR_H
