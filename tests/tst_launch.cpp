#include <QProcess>
#include <QtTest>

// Starts the real program and watches it from outside.
class tst_Launch : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
};

void tst_Launch::commandLine_data()
{
    QTest::addColumn<QString>("platformVariable");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("keepsRunning");

    QTest::newRow("no arguments") << "offscreen" << QStringList() << true;
    QTest::newRow("unknown arguments")
            << "offscreen" << QStringList{"--frobnicate", "-x", "42", "some file.txt"} << true;
    QTest::newRow("-platform overrides the environment")
            << "no-such-platform" << QStringList{"-platform", "offscreen"} << true;
    QTest::newRow("-platform with an unknown one")
            << "offscreen" << QStringList{"-platform", "no-such-platform"} << false;
}

void tst_Launch::commandLine()
{
    QFETCH(QString, platformVariable);
    QFETCH(QStringList, arguments);
    QFETCH(bool, keepsRunning);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platformVariable);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MINHATELA_BINARY), arguments);
    QVERIFY(program.waitForStarted());

    const bool ended = program.waitForFinished(1500);
    QCOMPARE(!ended, keepsRunning);
    if (ended) {
        QVERIFY(program.exitStatus() == QProcess::CrashExit || program.exitCode() != 0);
        return;
    }
    program.kill();
    program.waitForFinished();
}

QTEST_GUILESS_MAIN(tst_Launch)
#include "tst_launch.moc"
