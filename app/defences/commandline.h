// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QByteArrayList>
#include <QCoreApplication>

#include <optional>
#include <vector>

class QCommandLineParser;

// The program's command line, read before the application object exists, so
// that --help and --version answer where there is no display too, and a
// command line the program does not understand opens no window. The
// toolkit's own options (-platform, -style, ...) are recognised and passed on
// to the application object, which takes them off itself.
//
// The parser takes an option's value after '=' too (--platform=wayland), but
// the toolkit's own readers of its options take, but for a few, only the
// value in the next word (-platform wayland), and leave the other spelling
// alone: the option would be accepted and then ignored. So each of the
// toolkit's options that takes a value is passed on as two words.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // The exit status of a usage error: an option the program does not know.
    // Arguments that are not options are the toolkit's to ignore, as before.
    static constexpr int UsageError = 2;

    CommandLine(int argc, char **argv);

    CommandLine(const CommandLine &) = delete;
    CommandLine &operator=(const CommandLine &) = delete;

    // The status to end with at once, or none when the window is to open.
    std::optional<int> answer() const;

    // The arguments for the application object, the toolkit's options each
    // spelt as the toolkit reads it; they last as long as the command line.
    int &toolkitArgc() { return toolkitCount; }
    char **toolkitArgv() { return toolkitPointers.data(); }

private:
    // What is wrong with the arguments, if anything.
    static QString usageError(QCommandLineParser &parser, const QStringList &arguments);
    static void printHelp(const QCommandLineParser &parser, int argc, char **argv);
    void spellForToolkit();

    int argc;
    char **argv;
    QByteArrayList toolkitWords;
    std::vector<char *> toolkitPointers;
    int toolkitCount = 0;
};

#endif // COMMANDLINE_H
