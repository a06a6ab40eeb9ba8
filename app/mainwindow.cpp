#include "mainwindow.h"
#include "mainwindowform.h"

#include <QIcon>
#include <QTime>
#include <QTimer>
#include <QtMath>
#include <qcustomplot.h>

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

void MainWindow::on_timer()
{
    const double t = QTime::currentTime().msec() / 1000.0;
    const double v = appendSample(t);
    ui->lineEdit->setText(QString::number(v, 'g', 6));
    // The keys are 0 ... 413 in order: saying so spares the graph a sort per tick.
    ui->customPlot->graph(0)->setData(xData, yData, true);
    ui->customPlot->replot(QCustomPlot::rpRefreshHint);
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
    QCustomPlot *plot = ui->customPlot;
    plot->addGraph();
    plot->graph(0)->setData(xData, yData);
    plot->xAxis->setRange(0, SampleCount - 1);
    plot->yAxis->setRange(-1.1, 1.1);

    // The axis rectangle covers the whole widget, so axis labels and ticks
    // fall outside it and only the trace remains visible.
    plot->axisRect(0)->setAutoMargins(QCP::msNone);
    plot->axisRect(0)->setMargins(QMargins(0, 0, 0, 0));
    plot->setBackground(QBrush(Qt::black, Qt::SolidPattern));
    plot->axisRect(0)->setBackground(QBrush(Qt::black, Qt::SolidPattern));

    plot->graph(0)->setPen(QPen(QBrush(QColor(0, 200, 0, 255), Qt::SolidPattern), 2.0,
                                Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    plot->xAxis->grid()->setVisible(false);
    plot->yAxis->grid()->setVisible(false);
    plot->replot(QCustomPlot::rpRefreshHint);
}

void MainWindow::setupTimer()
{
    // Not a child with a name-based slot: the form's connection by name has
    // already run when the timer is made, so it is connected here.
    timer = new QTimer(this);
    connect(timer, SIGNAL(timeout()), this, SLOT(on_timer()));
}
