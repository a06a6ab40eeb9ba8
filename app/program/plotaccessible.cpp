// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plotaccessible.h"

#include <QWidget>

PlotAccessible::PlotAccessible(QWidget *plot)
    : QAccessibleWidget(plot, QAccessible::Chart)
{
}

QAccessibleInterface *PlotAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("QCustomPlot") && object && object->isWidgetType())
        return new PlotAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
