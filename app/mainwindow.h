// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>
#include <QVector>

class FramePacer;
class MainWindowForm;
class QFontMetricsF;
class QTimer;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Number of samples kept in the history and plotted.
    static constexpr int SampleCount = 414;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    double appendSample(double t);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_timer();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void fillHistory();
    void setupPlot();
    void setupTimer();
    void setupQuitKey();
    void keepFieldReadable();
    void keepFieldWide();
    static qreal widestValueWidth(const QFontMetricsF &metrics);

    // The characters of the longest text of a value, "-1.23457e-100".
    static constexpr int LongestValueLength = 13;
    // The room QLineEdit keeps between its frame and its text, on either side.
    static constexpr int FieldTextMargin = 2;

    MainWindowForm *ui;
    QTimer *timer = nullptr;
    // Only where the compositor asks for frames.
    FramePacer *pacer = nullptr;
    const double frequency = 1.0;
    const int interval = 10;
    QVector<double> xData;
    QVector<double> yData;
};

#endif // MAINWINDOW_H
