// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QCoreApplication>

#include <optional>

class QCommandLineParser;

// The program's command line, read before the application object exists, so
// that --help and --version answer where there is no display too, and a
// command line the program does not understand opens no window. The
// toolkit's own options (-platform, -style, ...) are recognised and left in
// place for the application object, which takes them off itself.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // The exit status of a usage error: an option the program does not know.
    // Arguments that are not options are the toolkit's to ignore, as before.
    static constexpr int UsageError = 2;

    // The status to end with at once, or none when the window is to open.
    static std::optional<int> answer(int argc, char **argv);

private:
    // What is wrong with the arguments, if anything.
    static QString usageError(QCommandLineParser &parser, const QStringList &arguments);
    static void printHelp(const QCommandLineParser &parser, int argc, char **argv);
};

#endif // COMMANDLINE_H
