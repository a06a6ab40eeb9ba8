// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PLOTACCESSIBLE_H
#define PLOTACCESSIBLE_H

#include <QAccessibleWidget>

// Offers the plot widget to assistive tools as a chart, not as a bare filler
// that screen readers skip.
class PlotAccessible : public QAccessibleWidget
{
public:
    explicit PlotAccessible(QWidget *plot);

    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);
};

#endif // PLOTACCESSIBLE_H
