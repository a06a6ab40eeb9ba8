// SPDX-FileCopyrightText: 2027 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TOOLKITDEFENCES_H
#define TOOLKITDEFENCES_H

#include "commandline.h"
#include "displayguard.h"

#include <memory>
#include <optional>

class AccessibilityBridgeStart;
class AccessibilityBusGuard;

// What main() does around the application object and the window to defend
// the program against the toolkit and its accessibility bridge, in three
// steps whose order is fixed (docs/TOOLKIT.md says why each is there):
//
// 1. beforeApplication(), before the application object: one heap for all
//    threads, before the toolkit starts any; widgets made pure raster (read
//    when the first window is made); the command line answered or refused,
//    so that --help, --version and a wrong option need no display; SIGPIPE
//    ignored; the accessibility bridge kept on (read when the application
//    object makes it); the display guard stood up, since it must hold the
//    toolkit's messages while the application object connects. The
//    application object takes toolkitArgc() and toolkitArgv(), the toolkit's
//    options spelt as it reads them.
// 2. beforeWindow(), once the application object stands and the program's
//    accessible interfaces are installed, before the window is made: the
//    display guard stood down, and the end if the screen is one the toolkit
//    cannot draw on; the value field's update handler, the
//    bridge's start and the bus guard, all before anything asks
//    QAccessible::isActive() (the bridge start asks first); the bridge's
//    logging turned off; the thread pool's idle threads ended at once.
// 3. afterWindow(), once the window and everything of the program's own are
//    gone: on Wayland the process ends without the toolkit's teardown;
//    elsewhere the accessibility defences go, before the application object.
class ToolkitDefences
{
public:
    ToolkitDefences();
    ~ToolkitDefences();

    ToolkitDefences(const ToolkitDefences &) = delete;
    ToolkitDefences &operator=(const ToolkitDefences &) = delete;

    // The exit status when the command line was answered or refused.
    std::optional<int> beforeApplication(int argc, char **argv);
    int &toolkitArgc() { return commandLine->toolkitArgc(); }
    char **toolkitArgv() { return commandLine->toolkitArgv(); }
    // The exit status when the screen cannot be drawn on.
    std::optional<int> beforeWindow();
    // The event loop's status, handed back, if the process goes on.
    int afterWindow(int status);

private:
    std::optional<CommandLine> commandLine;
    std::optional<DisplayGuard> displayGuard;
    std::unique_ptr<AccessibilityBridgeStart> bridgeStart;
    std::unique_ptr<AccessibilityBusGuard> busGuard;
};

#endif // TOOLKITDEFENCES_H
