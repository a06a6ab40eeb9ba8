// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// The toolkit's options, as QGuiApplication, its X11 platform and
// QApplication take them: those followed by a value, then the switches.
const char *const toolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "qmljsdebugger", "display", "name",
    "visual", "geometry", "icon", "title", "style", "stylesheet",
};
const char *const toolkitSwitches[] = {
    "reverse", "testability", "nograb", "dograb", "sync", "widgetcount",
};

void addToolkitOptions(QCommandLineParser &parser)
{
    for (const char *name : toolkitOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : toolkitSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The word on the command line that gave the parser the option name.
QString spelling(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments.mid(1)) {
        QString word = argument.section(QLatin1Char('='), 0, 0);
        while (word.startsWith(QLatin1Char('-')))
            word.remove(0, 1);
        if (word == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return name;
}

void printLine(FILE *stream, const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stream);
}

} // namespace

CommandLine::CommandLine(int argc, char **argv)
    : argc(argc)
    , argv(argv)
{
    spellForToolkit();
}

std::optional<int> CommandLine::answer() const
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    // The toolkit's options are single words after a single dash: -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(tr("Shows a live scrolling cosine trace."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  tr("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    addToolkitOptions(parser);

    const QString name = QCoreApplication::applicationName();
    const QString error = usageError(parser, arguments);
    if (!error.isEmpty()) {
        printLine(stderr, tr("%1: %2; '%1 --help' lists the options").arg(name, error));
        return UsageError;
    }
    if (parser.isSet(help)) {
        printHelp(parser, argc, argv);
        return 0;
    }
    if (parser.isSet(version)) {
        printLine(stdout, name + QLatin1Char(' ') + QCoreApplication::applicationVersion());
        return 0;
    }
    return std::nullopt;
}

QString CommandLine::usageError(QCommandLineParser &parser, const QStringList &arguments)
{
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return tr("unknown option '%1'").arg(spelling(arguments, unknown.first()));
        QString error = parser.errorText();
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        return error;
    }
    return QString();
}

// Every "-name=value" or "--name=value" of a toolkit option that takes a
// value becomes "-name" "value"; everything else is passed on as it is.
void CommandLine::spellForToolkit()
{
    for (int i = 0; i < argc; ++i) {
        const QByteArray word(argv[i]);
        const int equals = word.indexOf('=');
        QByteArray name = word.left(equals);
        while (name.startsWith('-'))
            name.remove(0, 1);
        const bool split = i > 0 && equals > 0 && word.startsWith('-')
                && std::any_of(std::begin(toolkitOptionsWithValue),
                               std::end(toolkitOptionsWithValue),
                               [&name](const char *option) { return name == option; });
        if (split) {
            toolkitWords.append('-' + name);
            toolkitWords.append(word.mid(equals + 1));
        } else {
            toolkitWords.append(word);
        }
    }
    for (QByteArray &word : toolkitWords)
        toolkitPointers.push_back(word.data());
    toolkitCount = int(toolkitWords.size());
    // The toolkit, as main() is given it, finds the list's end by a null too.
    toolkitPointers.push_back(nullptr);
}

void CommandLine::printHelp(const QCommandLineParser &parser, int argc, char **argv)
{
    // The usage line names the program as it was started, which the parser
    // reads off an application object.
    QCoreApplication application(argc, argv);
    std::fputs(qPrintable(parser.helpText()), stdout);
    printLine(stdout, tr("\nThe toolkit's options, such as -platform and -style, apply too;"
                         "\nthe manual page %1(1) lists them.")
                              .arg(QCoreApplication::applicationName()));
}
