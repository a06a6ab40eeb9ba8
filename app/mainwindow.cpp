// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "closehold.h"
#include "fieldtext.h"
#include "framepacer.h"
#include "mainwindowform.h"
#include "readablecolour.h"
#include "traceplot.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTime>
#include <QTimer>
#include <QtMath>

#include <cmath>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new MainWindowForm)
{
    setWindowIcon(QIcon(QStringLiteral(":/Images/teste.png")));
    ui->setupForm(this);
    fillHistory();
    setupPlot();
    setupTimer();
    setupQuitKey();
    keepFieldReadable();
    keepFieldWide();
    // Told to assistive tools, which then read every value as a text of this
    // length: one whose offsets a reader kept covers a longer value whole.
    ui->lineEdit->setMaxLength(LongestValueLength);
    // Where the compositor asks for frames, the window draws only those, each
    // right after a tick; where a close can meet the answer to one, it waits.
    if (FramePacer::isNeeded()) {
        pacer = new FramePacer(this);
        if (CloseHold::isNeeded())
            new CloseHold(this, pacer);
    }
}

MainWindow::~MainWindow()
{
    delete ui;
}

double MainWindow::appendSample(double t)
{
    const double v = std::cos((frequency * (2 * M_PI)) * t);
    yData.removeFirst();
    yData.append(v);
    return v;
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        keepFieldReadable();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        keepFieldWide();
    QMainWindow::changeEvent(event);
}

void MainWindow::on_timer()
{
    const double t = QTime::currentTime().msec() / 1000.0;
    const double v = appendSample(t);
    FieldText::setText(ui->lineEdit, QString::number(v, 'g', 6));
    // The keys are 0 ... 413 in order: saying so spares the graph a sort per tick.
    ui->customPlot->graph(0)->setData(xData, yData, true);
    ui->customPlot->redraw();
    // The frame the compositor has asked for is painted now, in the tick's
    // own turn, before the next tick is due.
    if (pacer)
        pacer->windowChanged();
}

void MainWindow::on_pushButton_clicked()
{
    timer->start(interval);
}

void MainWindow::on_pushButton_2_clicked()
{
    timer->stop();
}

void MainWindow::fillHistory()
{
    for (int i = 0; i < SampleCount; ++i) {
        xData.append(i);
        yData.append(0.0);
    }
}

void MainWindow::setupPlot()
{
    TracePlot::setUpTrace(ui->customPlot, xData, yData);
}

void MainWindow::setupTimer()
{
    // Not a child with a name-based slot: the form's connection by name has
    // already run when the timer is made, so it is connected here.
    timer = new QTimer(this);
    // A coarse timer may fire up to a twentieth of its period early or late,
    // and each sample is taken when it fires.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, SIGNAL(timeout()), this, SLOT(on_timer()));
}

// The platform's Quit key closes the window as its close button does.
void MainWindow::setupQuitKey()
{
    auto *quit = new QShortcut(QKeySequence::Quit, this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
}

// The value field is disabled, so that it never takes focus or input; the
// toolkit greys disabled text so far that it is hard to read. Its text gets
// the lightest grey that is still readable on the field, worked out from the
// window's palette, so that it follows a dark palette and palette changes.
void MainWindow::keepFieldReadable()
{
    const QPalette windowPalette = palette();
    // Only this role is the field's own; the others follow the window's.
    QPalette fieldPalette;
    fieldPalette.setColor(QPalette::Disabled, QPalette::Text,
                          ReadableColour::greyedText(
                                  windowPalette.color(QPalette::Disabled, QPalette::Base),
                                  windowPalette.color(QPalette::Active, QPalette::Text)));
    ui->lineEdit->setPalette(fieldPalette);
}

// The widest text the field can show: a value in [-1, 1] with six significant
// digits ('g'), with its sign. The longest forms are those of the values
// under 0.001 ("-0.000123457") and under 1e-99 ("-1.23457e-100", whose length
// the field is given as its maxLength); their digits are taken as the font's
// widest digit.
qreal MainWindow::widestValueWidth(const QFontMetricsF &metrics)
{
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    const QString fixed = QLatin1String("-0.000") + QString(6, widest);
    const QString exponent = QLatin1Char('-') + widest + QLatin1Char('.') + QString(5, widest)
            + QLatin1String("e-") + QString(3, widest);
    return qMax(metrics.horizontalAdvance(fixed), metrics.horizontalAdvance(exponent));
}

// The field, and so the window, is never so narrow that it shows only part
// of a value (scrolled to its end, it would show a wrong one): its text area
// holds the widest value, in the field's own font and style.
void MainWindow::keepFieldWide()
{
    QLineEdit *field = ui->lineEdit;
    // The text's width, the text cursor's pixel, which the field keeps room
    // for, the field's own margin on either side and any text margins.
    const QMargins margins = field->textMargins();
    const int text = qCeil(widestValueWidth(QFontMetricsF(field->font()))) + 1
            + 2 * FieldTextMargin + margins.left() + margins.right();

    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    const QSize contents(text, field->sizeHint().height());
    field->setMinimumWidth(
            field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, field).width());
}
