#include "mainwindow.h"
#include "fieldtext.h"
#include "framepacer.h"
#include "mainwindowform.h"
#include "readablecolour.h"
#include "traceplot.h"

#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QThreadPool>
#include <QTime>
#include <QTimer>
#include <QtMath>

#include <cmath>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new MainWindowForm)
{
    // The toolkit converts the 16-bit icon on its global thread pool, whose
    // threads then wait 30 s for more work. Still waiting when the program
    // exits, they are ended during its teardown, and under load one of them
    // is now and then lost on the way; ended as soon as they are done, none is.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    setWindowIcon(QIcon(QStringLiteral(":/Images/teste.png")));
    ui->setupForm(this);
    fillHistory();
    setupPlot();
    setupTimer();
    keepFieldReadable();
    // Where the compositor asks for frames, the window draws only those.
    if (FramePacer::isNeeded())
        new FramePacer(this);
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
    connect(timer, SIGNAL(timeout()), this, SLOT(on_timer()));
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
