// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "mainwindowform.h"
#include "windowparts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>

// Marks every text of one context, to show which texts pass through tr().
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const char *context) : markedContext(context) { }

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, markedContext) != 0)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }

private:
    const char *markedContext;
};

// Counts the close events that reach the object it filters.
class CloseCounter : public QObject
{
public:
    int count = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

class tst_Form : public QObject
{
    Q_OBJECT

private slots:
    void windowBeforeShow();
    void formPlotIsAQCustomPlot();
    void widgetTree_data();
    void widgetTree();
    void layouts();
    void texts_data();
    void texts();
    void textFieldDisplaysOnly();
    void layoutShares_data();
    void layoutShares();
    void quitKeyCloses();
    void minimumSizeShowsWholeValues_data();
    void minimumSizeShowsWholeValues();
};

// Most of these are the toolkit's defaults, which the form sets once more,
// as uic does for what a form names: a conformance check of the form's
// recipe, which fails on a value changed, not on a call left out.
void tst_Form::windowBeforeShow()
{
    MainWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window.size(), QSize(283, 151));
    QCOMPARE(window.windowModality(), Qt::NonModal);
    QCOMPARE(window.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(window.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(window.sizePolicy().horizontalStretch(), 0);
    QCOMPARE(window.sizePolicy().verticalStretch(), 0);
    QCOMPARE(window.minimumSize(), QSize(0, 0));
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(window.isAnimated());
    QVERIFY(!window.windowIcon().isNull());
}

// Code that sets the form up uses its plot as a QCustomPlot, with nothing but
// the form's header: it compiles, and the pointer is the plot in the tree.
void tst_Form::formPlotIsAQCustomPlot()
{
    QMainWindow window;
    MainWindowForm ui;
    ui.setupForm(&window);

    QCustomPlot *p = ui.customPlot;
    QCustomPlot *found = WindowParts(window).plot();
    QVERIFY(p);
    QVERIFY(ui.customPlot == found);
    QCPGraph *graph = ui.customPlot->addGraph();
    QCOMPARE(ui.customPlot->graph(0), graph);
    QCOMPARE(p->graphCount(), 1);
}

void tst_Form::widgetTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QSize>("minimumSize");

    QTest::newRow("centralWidget") << "centralWidget" << "QWidget" << "MainWindow" << QSize(0, 0);
    QTest::newRow("customPlot") << "customPlot" << "TracePlot" << "centralWidget"
                                << QSize(165, 100);
    QTest::newRow("pushButton_2") << "pushButton_2" << "QPushButton" << "centralWidget"
                                  << QSize(0, 0);
    QTest::newRow("lineEdit") << "lineEdit" << "QLineEdit" << "centralWidget" << QSize(0, 0);
    QTest::newRow("pushButton") << "pushButton" << "QPushButton" << "centralWidget"
                                << QSize(0, 0);
}

void tst_Form::widgetTree()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QSize, minimumSize);

    // The form's own sizes: the window works out the field's minimum width.
    QMainWindow window;
    MainWindowForm ui;
    ui.setupForm(&window);
    const QList<QWidget *> found = window.findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *widget = found.first();
    QCOMPARE(widget->metaObject()->className(), qPrintable(className));
    QVERIFY(widget->parentWidget());
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->minimumSize(), minimumSize);
}

void tst_Form::layouts()
{
    MainWindow window;
    QWidget *central = window.centralWidget();
    QVERIFY(central);
    QCOMPARE(central->objectName(), QStringLiteral("centralWidget"));

    auto *vertical = qobject_cast<QVBoxLayout *>(central->layout());
    QVERIFY(vertical);
    QCOMPARE(vertical->objectName(), QStringLiteral("verticalLayout"));
    QCOMPARE(vertical->spacing(), 6);
    QCOMPARE(vertical->contentsMargins(), QMargins(11, 11, 11, 11));
    QCOMPARE(vertical->count(), 2);
    QCOMPARE(vertical->itemAt(0)->widget(), WindowParts(window).plot());
    QCOMPARE(vertical->stretch(0), 0);
    QCOMPARE(vertical->stretch(1), 0);

    auto *horizontal = qobject_cast<QHBoxLayout *>(vertical->itemAt(1)->layout());
    QVERIFY(horizontal);
    QCOMPARE(horizontal->objectName(), QStringLiteral("horizontalLayout"));
    QCOMPARE(horizontal->parent(), vertical);
    QCOMPARE(horizontal->spacing(), 6);
    QCOMPARE(horizontal->count(), 3);
    const QStringList order = {"pushButton_2", "lineEdit", "pushButton"};
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(horizontal->itemAt(i)->widget()->objectName(), order.at(i));
}

void tst_Form::texts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stopText");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("plotName");
    QTest::addColumn<QString>("fieldName");

    QTest::newRow("untranslated") << "" << "Minha Tela" << "Para" << "Inicia"
                                  << "Gráfico" << "Valor atual";
    QTest::newRow("MainWindow context") << "MainWindow"
                                        << "<Minha Tela>" << "<Para>" << "<Inicia>"
                                        << "<Gráfico>" << "<Valor atual>";
    QTest::newRow("other context") << "QMainWindow" << "Minha Tela" << "Para" << "Inicia"
                                   << "Gráfico" << "Valor atual";
}

void tst_Form::texts()
{
    QFETCH(QString, context);
    QFETCH(QString, title);
    QFETCH(QString, stopText);
    QFETCH(QString, startText);
    QFETCH(QString, plotName);
    QFETCH(QString, fieldName);

    const QByteArray contextName = context.toUtf8();
    MarkingTranslator translator(contextName.constData());
    if (!context.isEmpty())
        QCoreApplication::installTranslator(&translator);

    MainWindow window;
    QCoreApplication::removeTranslator(&translator);
    const WindowParts parts(window);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(parts.stopButton()->text(), stopText);
    QCOMPARE(parts.startButton()->text(), startText);
    QCOMPARE(parts.field()->text(), QString());
    QCOMPARE(parts.plot()->accessibleName(), plotName);
    QCOMPARE(parts.field()->accessibleName(), fieldName);
}

void tst_Form::textFieldDisplaysOnly()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit *lineEdit = WindowParts(window).field();

    QVERIFY(!lineEdit->isEnabled());
    QVERIFY(lineEdit->isReadOnly());
    lineEdit->setFocus();
    QVERIFY(!lineEdit->hasFocus());
    QTest::mouseClick(lineEdit, Qt::LeftButton);
    QTest::keyClicks(lineEdit, "42");
    QCOMPARE(lineEdit->text(), QString());

    lineEdit->setText(QStringLiteral("0.5"));
    QCOMPARE(lineEdit->displayText(), QStringLiteral("0.5"));
}

void tst_Form::layoutShares_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("default") << QSize();
    QTest::newRow("900x560") << QSize(900, 560);
    QTest::newRow("tiny request") << QSize(50, 40);
}

void tst_Form::layoutShares()
{
    QFETCH(QSize, size);

    MainWindow window;
    if (size.isValid())
        window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QSize requested = size.isValid() ? size : QSize(283, 151);
    QCOMPARE(window.size(), requested.expandedTo(window.minimumSizeHint()));

    auto *vertical = window.centralWidget()->layout();
    auto *row = vertical->itemAt(1)->layout();
    const WindowParts parts(window);
    QCustomPlot *plot = parts.plot();
    const QRect content = window.centralWidget()->rect().marginsRemoved(QMargins(11, 11, 11, 11));

    QCOMPARE(row->geometry().height(), row->sizeHint().height());
    QCOMPARE(plot->geometry().top(), content.top());
    QCOMPARE(plot->width(), content.width());
    QCOMPARE(plot->height() + 6 + row->geometry().height(), content.height());

    QPushButton *stop = parts.stopButton();
    QPushButton *start = parts.startButton();
    QLineEdit *lineEdit = parts.field();
    QCOMPARE(stop->width(), stop->sizeHint().width());
    QCOMPARE(start->width(), start->sizeHint().width());
    QCOMPARE(stop->width() + 6 + lineEdit->width() + 6 + start->width(), content.width());
    QVERIFY(stop->x() < lineEdit->x());
    QVERIFY(lineEdit->x() < start->x());
}

// The platform's Quit key, and no other, closes the window as its close
// button does, which ends the program; the window has no menu. The offscreen
// platform binds no key to Quit: the end-to-end tests press it under X11.
void tst_Form::quitKeyCloses()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CloseCounter closes;
    window.installEventFilter(&closes);

    const QList<QShortcut *> shortcuts = window.findChildren<QShortcut *>();
    QCOMPARE(shortcuts.size(), 1);
    QCOMPARE(shortcuts.first()->key(), QKeySequence(QKeySequence::Quit));
    QVERIFY(!window.menuWidget());
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());

    emit shortcuts.first()->activated();
    QVERIFY(!window.isVisible());
    QCOMPARE(closes.count, 1);
}

// Texts the field may be given: every value the trace can take, and the
// longest forms of any value in [-1, 1], with each digit.
static QStringList valueTexts()
{
    QStringList texts;
    for (int ms = 0; ms < 1000; ++ms)
        texts.append(QString::number(std::cos(2 * M_PI * ms / 1000.0), 'g', 6));
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString d(QLatin1Char{digit});
        texts.append("-0.000" + d.repeated(6));
        texts.append("-" + d + "." + d.repeated(5) + "e-" + d.repeated(3));
    }
    return texts;
}

// Whether the field shows the whole text: scrolled to the text's end (where
// setting it leaves the cursor) and to its start, it looks the same.
static bool showsWhole(QLineEdit *field, const QString &text)
{
    field->setText(text);
    const QImage atEnd = field->grab().toImage();
    field->setCursorPosition(0);
    return field->grab().toImage() == atEnd;
}

void tst_Form::minimumSizeShowsWholeValues_data()
{
    QTest::addColumn<int>("fontScale");
    QTest::addColumn<QString>("style");

    QTest::newRow("as started") << 1 << QString();
    QTest::newRow("font twice as large, once shown") << 2 << QString();
    QTest::newRow("Windows style, once shown") << 1 << "Windows";
}

// At its minimum size, the window's field shows every value whole, and no
// control overlaps another or loses part of its label; the minimum follows
// a font or a style set while the window is shown.
void tst_Form::minimumSizeShowsWholeValues()
{
    QFETCH(int, fontScale);
    QFETCH(QString, style);

    // The application's font and style as they were, also after a failure.
    struct Restore
    {
        const QFont font = QApplication::font();
        const QString style = QApplication::style()->objectName();
        ~Restore()
        {
            QApplication::setFont(font);
            QApplication::setStyle(QStyleFactory::create(style));
        }
    } restore;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QFont font = restore.font;
    font.setPointSizeF(restore.font.pointSizeF() * fontScale);
    QApplication::setFont(font);
    if (!style.isEmpty())
        QApplication::setStyle(QStyleFactory::create(style));
    // Each layout, field's row to window, takes the new sizes in as it
    // handles its request.
    for (int level = 0; level < 3; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.resize(1, 1);
    QTRY_COMPARE(window.size(), window.minimumSize());
    const WindowParts parts(window);
    QLineEdit *field = parts.field();

    QStringList cutOff;
    for (const QString &text : valueTexts()) {
        if (!showsWhole(field, text))
            cutOff.append(text);
    }
    QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff.join(' ')));
    // Two digits more, and the field must show less than the whole.
    QVERIFY(!showsWhole(field, "-0.000123456789"));

    const QList<QWidget *> controls = {parts.plot(), parts.stopButton(), field,
                                       parts.startButton()};
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY(window.centralWidget()->rect().contains(controls.at(i)->geometry()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls.at(i)->geometry().intersects(controls.at(j)->geometry()),
                     qPrintable(controls.at(i)->objectName() + " and "
                                + controls.at(j)->objectName()));
    }
    for (auto *button : window.findChildren<QPushButton *>())
        QVERIFY(button->width() >= button->sizeHint().width());
    if (fontScale > 1)
        QVERIFY(field->width() > QFontMetrics(restore.font).horizontalAdvance("-0.000123457"));
}

QTEST_MAIN(tst_Form)
#include "tst_form.moc"
