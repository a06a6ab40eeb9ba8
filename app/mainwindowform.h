// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MAINWINDOWFORM_H
#define MAINWINDOWFORM_H

// The plot's own header, as uic includes that of a promoted widget: code that
// holds the form uses customPlot as the QCustomPlot it is.
#include "traceplot.h"

class QHBoxLayout;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The window's widget tree, written by hand in the shape uic would give it.
// The pointers do not own: the widgets belong to the window's object tree.
class MainWindowForm
{
public:
    QWidget *centralWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    TracePlot *customPlot = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QLineEdit *lineEdit = nullptr;
    QPushButton *pushButton = nullptr;

    void setupForm(QMainWindow *window);
    // Sets the user-visible texts, once, as setupForm() ends. The program
    // installs no translations and does not follow language changes (it
    // handles no QEvent::LanguageChange), so nothing calls it again.
    void retranslateForm(QMainWindow *window);

private:
    static void setupWindow(QMainWindow *window);
    void setupPlotArea(QMainWindow *window);
    void setupControlRow();
};

#endif // MAINWINDOWFORM_H
