// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "closehold.h"
#include "framepacer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include <optional>

// Records the text a label shows each time it is painted.
class PaintedTexts : public QObject
{
public:
    explicit PaintedTexts(QLabel *label)
        : QObject(label)
        , label(label)
    {
        label->installEventFilter(this);
    }

    QStringList texts;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            texts.append(label->text());
        return false;
    }

private:
    QLabel *label;
};

// A shown window with a label in it, paced, its closes held.
class PacedWindow : public QWidget
{
public:
    explicit PacedWindow(int changeWait = FramePacer::MaxChangeWait)
        : label(new QLabel(this))
        , pacer(new FramePacer(this, changeWait))
    {
        new CloseHold(this, pacer);
        label->resize(200, 40);
        show();
    }

    QLabel *label;
    FramePacer *pacer;
};

// Swallows a window's update requests, as if its compositor never asked for
// the next frame: ahead of the window's own event filters, the pacer's too.
class UnansweredFrames : public QObject
{
public:
    explicit UnansweredFrames(QWindow *window)
        : window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == window && event->type() == QEvent::UpdateRequest;
    }

private:
    QWindow *window;
};

// The offscreen platform answers a window's update requests from a timer, no
// sooner than FrameInterval milliseconds after each (the toolkit's default),
// as a compositor answers frame requests.
class tst_FramePacer : public QObject
{
    Q_OBJECT

private slots:
    void paintsTheNewestStateOncePerFrame();
    void paintsTheFrameDueAsTheWindowChanges();
    void closeWaitsForTheFrameAndPaintsNothing_data();
    void closeWaitsForTheFrameAndPaintsNothing();
    void closeLongLeftUnansweredGoesAtOnce_data();
    void closeLongLeftUnansweredGoesAtOnce();

private:
    static constexpr qint64 FrameInterval = 5;
};

void tst_FramePacer::paintsTheNewestStateOncePerFrame()
{
    PacedWindow window;
    QLabel *label = window.label;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    PaintedTexts painted(label);

    // Changes as fast as the event loop turns: far more than frames.
    int changes = 0;
    QElapsedTimer clock;
    clock.start();
    while (changes < 1000 || clock.elapsed() < 300) {
        label->setText(QString::number(++changes));
        QCoreApplication::processEvents();
    }
    const qint64 elapsed = clock.elapsed();
    const QString newest = label->text();
    QTRY_VERIFY(!painted.texts.isEmpty() && painted.texts.last() == newest);

    // At most one paint a frame, and the last one after the loop.
    const int frames = int(elapsed / FrameInterval) + 2;
    QVERIFY2(painted.texts.size() <= frames && painted.texts.size() < changes,
             qPrintable(QStringLiteral("%1 paints for %2 changes in %3 ms")
                                .arg(painted.texts.size()).arg(changes).arg(elapsed)));
}

// A frame the compositor asked for while a change was held back is painted
// as the window tells of its next change, in the same turn: a tick's paint
// then ends before the next tick is due. Here the frame would otherwise wait
// far longer than the test.
void tst_FramePacer::paintsTheFrameDueAsTheWindowChanges()
{
    PacedWindow window(3600000);
    QLabel *label = window.label;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    PaintedTexts painted(label);

    // Painted at once, and the next frame asked for; the change after it is
    // held back until the compositor asks for that frame.
    QEvent sync(QEvent::UpdateRequest);
    label->setText(QStringLiteral("painted"));
    QCoreApplication::sendEvent(&window, &sync);
    label->setText(QStringLiteral("held back"));
    QCoreApplication::sendEvent(&window, &sync);
    QCOMPARE(painted.texts, QStringList{"painted"});
    QTRY_VERIFY(window.pacer->frameDue());
    QCOMPARE(painted.texts, QStringList{"painted"});

    window.pacer->windowChanged();
    QCOMPARE(painted.texts, QStringList({"painted", "held back"}));
    QVERIFY(!window.pacer->frameDue());
}

void tst_FramePacer::closeLongLeftUnansweredGoesAtOnce_data()
{
    QTest::addColumn<int>("unansweredFor");
    QTest::addColumn<bool>("closedAtOnce");
    // A compositor answers a window it shows within a frame or two, and
    // leaves one it does not show (minimised, on another workspace) without
    // an answer until it shows it again. A close waits for the answer at most
    // 200 ms after the request, so that a window hidden just before closes
    // promptly too; a busy machine's slowest answers come within it.
    QTest::newRow("just asked") << 0 << false;
    QTest::newRow("unanswered for a frame or two") << 40 << false;
    QTest::newRow("unanswered for longer than a close waits") << 300 << true;
}

void tst_FramePacer::closeLongLeftUnansweredGoesAtOnce()
{
    QFETCH(int, unansweredFor);
    QFETCH(bool, closedAtOnce);
    PacedWindow window;
    QLabel *label = window.label;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    UnansweredFrames unanswered(window.windowHandle());
    PaintedTexts painted(label);

    // Painted, and the next frame asked for.
    const QString text = QStringLiteral("changed");
    label->setText(text);
    QElapsedTimer clock;
    clock.start();
    while (!painted.texts.contains(text) && clock.elapsed() < 5000)
        QCoreApplication::processEvents();
    QVERIFY(painted.texts.contains(text));

    QTest::qWait(unansweredFor);
    QCOMPARE(window.close(), closedAtOnce);
    QCOMPARE(window.isVisible(), !closedAtOnce);
}

void tst_FramePacer::closeWaitsForTheFrameAndPaintsNothing_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("frame answered") << true;
    QTest::newRow("no answer") << false;
}

void tst_FramePacer::closeWaitsForTheFrameAndPaintsNothing()
{
    QFETCH(bool, answered);
    PacedWindow window;
    QLabel *label = window.label;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    PaintedTexts painted(label);

    // Held: the window stays until no frame request is left.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    std::optional<UnansweredFrames> unanswered;
    if (!answered)
        unanswered.emplace(window.windowHandle());
    label->setText(QStringLiteral("changed while closing"));
    QTRY_VERIFY(!window.isVisible());
    QVERIFY2(!painted.texts.contains(label->text()), qPrintable(painted.texts.join(u',')));
}

QTEST_MAIN(tst_FramePacer)
#include "tst_framepacer.moc"
