// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FIELDTEXT_H
#define FIELDTEXT_H

#include <QString>

class QLineEdit;

// A text change that costs what the text costs.
//
// A line edit repaints the whole field at every change of its text: the
// style draws its frame and fills its panel, as wide as the window, for a
// few characters. Where the text starts at the left, only the part from the
// field's left edge to past the end of the longer of the old and the new
// text is marked for painting; the rest keeps its pixels, which are those a
// whole repaint would paint again.
namespace FieldText {

// Sets the field's text and marks for painting only where it changes pixels.
void setText(QLineEdit *field, const QString &text);

} // namespace FieldText

#endif // FIELDTEXT_H
