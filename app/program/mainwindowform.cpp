// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindowform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

void MainWindowForm::setupForm(QMainWindow *window)
{
    setupWindow(window);
    setupPlotArea(window);
    setupControlRow();
    verticalLayout->addLayout(horizontalLayout);
    window->setCentralWidget(centralWidget);

    retranslateForm(window);
    QMetaObject::connectSlotsByName(window);
}

void MainWindowForm::retranslateForm(QMainWindow *window)
{
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "Minha Tela"));
    pushButton_2->setText(QCoreApplication::translate("MainWindow", "Para"));
    pushButton->setText(QCoreApplication::translate("MainWindow", "Inicia"));
    // For screen readers, which cannot see what the plot and the value are.
    customPlot->setAccessibleName(QCoreApplication::translate("MainWindow", "Gráfico"));
    customPlot->setAccessibleDescription(QCoreApplication::translate(
            "MainWindow", "Cosseno ao vivo, com a amostra mais recente à direita"));
    lineEdit->setAccessibleName(QCoreApplication::translate("MainWindow", "Valor atual"));
}

void MainWindowForm::setupWindow(QMainWindow *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->setWindowModality(Qt::NonModal);
    window->resize(283, 151);

    QSizePolicy sizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sizePolicy.setHorizontalStretch(0);
    sizePolicy.setVerticalStretch(0);
    sizePolicy.setHeightForWidth(window->sizePolicy().hasHeightForWidth());
    window->setSizePolicy(sizePolicy);

    window->setMinimumSize(QSize(0, 0));
    window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window->setAnimated(true);
}

void MainWindowForm::setupPlotArea(QMainWindow *window)
{
    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));

    verticalLayout = new QVBoxLayout(centralWidget);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    customPlot = new TracePlot(centralWidget);
    customPlot->setObjectName(QStringLiteral("customPlot"));
    customPlot->setMinimumSize(QSize(165, 100));
    verticalLayout->addWidget(customPlot);
}

void MainWindowForm::setupControlRow()
{
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(6);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    pushButton_2 = new QPushButton(centralWidget);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    horizontalLayout->addWidget(pushButton_2);

    // Disabled: the field only displays the newest sample and must never take
    // focus or input. Read-only as well, so that assistive tools say so rather
    // than offer an editable field that happens to be off; made read-only
    // first, since disabling it already tells them of the field, and they
    // take its kind from what it is then.
    lineEdit = new QLineEdit(centralWidget);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(true);
    lineEdit->setEnabled(false);
    horizontalLayout->addWidget(lineEdit);

    pushButton = new QPushButton(centralWidget);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    horizontalLayout->addWidget(pushButton);
}
