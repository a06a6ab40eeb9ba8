// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldtext.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace FieldText {

namespace {

// The field's text runs from the left edge of its contents; an em more on
// either side covers glyphs that overhang their advance and the cursor.
int textReach(const QLineEdit *field, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame()
            ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
            : 0;
    const QRect contents =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QFontMetrics metrics = field->fontMetrics();
    return contents.left() + field->textMargins().left() + metrics.horizontalAdvance(text)
            + 2 * metrics.height();
}

bool startsAtTheLeft(const QLineEdit *field)
{
    return QStyle::visualAlignment(field->layoutDirection(), field->alignment())
            .testFlag(Qt::AlignLeft);
}

} // namespace

void setText(QLineEdit *field, const QString &text)
{
    if (!field->updatesEnabled() || !startsAtTheLeft(field)) {
        field->setText(text);
        return;
    }
    const int before = textReach(field, field->displayText());
    // The field marks itself whole for painting as its displayed text
    // changes; with updates held back for the change, that is left out. The
    // attribute, which setUpdatesEnabled() sets, is set and cleared here
    // directly, since setUpdatesEnabled(true) marks the whole widget again.
    field->setAttribute(Qt::WA_UpdatesDisabled);
    field->setText(text);
    field->setAttribute(Qt::WA_UpdatesDisabled, false);
    const int reach = std::max(before, textReach(field, field->displayText()));
    field->update(QRect(0, 0, std::min(reach, field->width()), field->height()));
}

} // namespace FieldText
