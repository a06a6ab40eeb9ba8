// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the real program and watches it from outside.
class tst_Launch : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void noUsableDisplay_data();
    void noUsableDisplay();

private:
    struct Ended
    {
        QProcess::ExitStatus status;
        int code;
        QString output;
        QString errors;
    };
    // Runs the program to its end, with the variables given set (an empty
    // value: unset) and no display of the session's, in a folder of its own,
    // which must still be empty when it ends: no core file.
    static Ended runToEnd(const QStringList &arguments, const QMap<QString, QString> &variables);
};

using Variables = QMap<QString, QString>;

// Nothing a display could be found through.
static const Variables noDisplay = {{"DISPLAY", ""},
                                    {"WAYLAND_DISPLAY", ""},
                                    {"QT_QPA_PLATFORM", ""},
                                    {"XDG_SESSION_TYPE", ""}};

static Variables withNoDisplay(const Variables &changes)
{
    Variables variables = noDisplay;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        variables.insert(it.key(), it.value());
    return variables;
}

tst_Launch::Ended tst_Launch::runToEnd(const QStringList &arguments, const Variables &variables)
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        if (it.value().isEmpty())
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }
    // No compositor is ever found in an empty runtime folder.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(MINHATELA_BINARY), arguments);
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        return {QProcess::CrashExit, -1, QString(), QStringLiteral("still running")};
    }
    const QStringList left = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    return {program.exitStatus(), program.exitCode(),
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            left.isEmpty() ? errors : errors + "left behind: " + left.join(' ')};
}

void tst_Launch::commandLine_data()
{
    QTest::addColumn<QString>("platformVariable");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << "offscreen" << QStringList();
    QTest::newRow("-platform overrides the environment")
            << "no-such-platform" << QStringList{"-platform", "offscreen"};
    QTest::newRow("--platform as well") << "no-such-platform"
                                        << QStringList{"--platform", "offscreen"};
    QTest::newRow("--platform=") << "no-such-platform" << QStringList{"--platform=offscreen"};
    QTest::newRow("-platform=") << "no-such-platform" << QStringList{"-platform=offscreen"};
    QTest::newRow("toolkit options")
            << "offscreen"
            << QStringList{"-style", "Fusion", "-reverse", "-qwindowgeometry", "300x200+0+0",
                           "-stylesheet=empty.qss", "-platformtheme", "none"};
    QTest::newRow("an argument, left alone") << "offscreen" << QStringList{"some file.txt"};
}

// The toolkit's own options still reach it, and arguments that are not
// options are left alone: the window opens and stays, and nothing is said
// on the error output but the offscreen platform's own line.
void tst_Launch::commandLine()
{
    QFETCH(QString, platformVariable);
    QFETCH(QStringList, arguments);

    // The style sheet the options name, empty, and a runtime folder of its own.
    QTemporaryDir folder;
    QFile styleSheet(folder.filePath(QStringLiteral("empty.qss")));
    QVERIFY(styleSheet.open(QIODevice::WriteOnly));
    styleSheet.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platformVariable);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(MINHATELA_BINARY), arguments);
    QVERIFY(program.waitForStarted());

    const bool ended = program.waitForFinished(1500);
    program.kill();
    program.waitForFinished();
    QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(!ended, qPrintable(errors));
    // Qt 5's offscreen platform says this of every window it shows.
    errors.remove(QStringLiteral("This plugin does not support propagateSizeHints()\n"));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void tst_Launch::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    const QString usage = "^Usage: \\S*minhatela \\[options\\]\\n"
                          "Shows a live scrolling cosine trace\\.\\n\\n"
                          "Options:\\n"
                          "  -h, --help +Displays this help\\.\\n"
                          "  -v, --version +Displays version information\\.\\n\\n"
                          "The toolkit's options.*-platform.*\\n.*minhatela\\(1\\).*\\n$";
    const QString version = "^minhatela " MINHATELA_VERSION "\\n$";
    const QString seeHelp = "; 'minhatela --help' lists the options\\n$";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "^$";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "^$";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "^$";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "^$";
    QTest::newRow("after a toolkit option")
            << QStringList{"-style", "Fusion", "--version"} << 0 << version << "^$";
    QTest::newRow("--bogus") << QStringList{"--bogus"} << 2 << "^$"
                             << "^minhatela: unknown option '--bogus'" + seeHelp;
    QTest::newRow("-x 42, first of two")
            << QStringList{"-x", "42", "--frobnicate"} << 2 << "^$"
            << "^minhatela: unknown option '-x'" + seeHelp;
    QTest::newRow("before --help") << QStringList{"--bogus", "--help"} << 2 << "^$"
                                   << "^minhatela: unknown option '--bogus'" + seeHelp;
    QTest::newRow("a toolkit option without its value")
            << QStringList{"-platform"} << 2 << "^$"
            << "^minhatela: [^\\n]*'-platform'" + seeHelp;
}

// The program's own answers, and its usage errors, come before any display
// is looked for.
void tst_Launch::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    const Ended ended = runToEnd(arguments, noDisplay);
    QCOMPARE(ended.status, QProcess::NormalExit);
    QVERIFY2(QRegularExpression(output).match(ended.output).hasMatch(), qPrintable(ended.output));
    QVERIFY2(QRegularExpression(errors).match(ended.errors).hasMatch(), qPrintable(ended.errors));
    QCOMPARE(ended.code, exitCode);
}

void tst_Launch::noUsableDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("errors");

    QTest::newRow("no display named")
            << QStringList() << Variables()
            << "no display found: DISPLAY names an X display, or WAYLAND_DISPLAY";
    QTest::newRow("an X display that is not there")
            << QStringList() << Variables{{"DISPLAY", ":65000"}}
            << "cannot connect to the X display \":65000\": DISPLAY or -display names";
    QTest::newRow("-display that is not there")
            << QStringList{"-display", ":65001"} << Variables{{"QT_QPA_PLATFORM", "xcb"}}
            << "cannot connect to the X display \":65001\"";
    QTest::newRow("Wayland outside Wayland")
            << QStringList() << Variables{{"QT_QPA_PLATFORM", "wayland"}}
            << "no Wayland display found: WAYLAND_DISPLAY names one";
    QTest::newRow("a Wayland display that is not there")
            << QStringList() << Variables{{"WAYLAND_DISPLAY", "wayland-65000"},
                                          {"QT_QPA_PLATFORM", "wayland"}}
            << "cannot connect to the Wayland display \"wayland-65000\": WAYLAND_DISPLAY names";
    QTest::newRow("--platform=wayland beside an X display")
            << QStringList{"--platform=wayland"} << Variables{{"DISPLAY", ":65002"}}
            << "no Wayland display found: WAYLAND_DISPLAY names one";
    QTest::newRow("-display= that is not there")
            << QStringList{"-display=:65003"} << Variables{{"QT_QPA_PLATFORM", "xcb"}}
            << "cannot connect to the X display \":65003\"";
    QTest::newRow("--display= that is not there")
            << QStringList{"--display=:65004"} << Variables{{"QT_QPA_PLATFORM", "xcb"}}
            << "cannot connect to the X display \":65004\"";
    QTest::newRow("-platform with a typo")
            << QStringList{"-platform", "xbc"} << Variables{{"DISPLAY", ":0"}}
            << "there is no windowing platform \"xbc\": -platform or QT_QPA_PLATFORM names"
               " one of [^\\n]*offscreen";
    QTest::newRow("QT_QPA_PLATFORM with a typo")
            << QStringList() << Variables{{"QT_QPA_PLATFORM", "wayalnd"}}
            << "there is no windowing platform \"wayalnd\"";
}

// One line that says what is missing, and status 1: no abort, no core file,
// and none of the toolkit's own lines.
void tst_Launch::noUsableDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(Variables, variables);
    QFETCH(QString, errors);

    const Ended ended = runToEnd(arguments, withNoDisplay(variables));
    QCOMPARE(ended.status, QProcess::NormalExit);
    QVERIFY2(QRegularExpression("^minhatela: " + errors + "[^\\n]*\\n$")
                     .match(ended.errors)
                     .hasMatch(),
             qPrintable(ended.errors));
    QCOMPARE(ended.code, 1);
    QCOMPARE(ended.output, QString());
}

QTEST_GUILESS_MAIN(tst_Launch)
#include "tst_launch.moc"
