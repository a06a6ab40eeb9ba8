// SPDX-FileCopyrightText: 2027 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded into the program ahead of the toolkit (LD_PRELOAD) by the closing
// test: a thread other than the main one wakes a wait condition's waiters
// 20 ms late, still holding the lock it holds.
//
// The toolkit's Wayland frame thread hands the compositor's answer to a frame
// over to the main thread and then wakes the waiters, under the window's frame
// lock. That moment, which on an idle machine lasts a few nanoseconds, becomes
// 20 ms here: a close that destroys the window while the frame thread still
// holds the lock then shows every time, not once in hundreds of closes.
//
// It stands in for the toolkit's function by its mangled name. A toolkit
// release that no longer calls it so would leave the closes untouched, and
// the test passing without testing anything: the first late wake makes the
// file that MINHATELA_LATE_WAKE_MARK names, which the test requires.

#include <QCoreApplication>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

void markLateWake()
{
    static std::atomic<bool> marked{false};
    const char *path = std::getenv("MINHATELA_LATE_WAKE_MARK");
    if (!path || marked.exchange(true))
        return;
    if (std::FILE *mark = std::fopen(path, "w"))
        std::fclose(mark);
}

} // namespace

void QWaitCondition::wakeAll()
{
    using WakeAll = void (*)(QWaitCondition *);
    static const auto toolkits = reinterpret_cast<WakeAll>(
            dlsym(RTLD_NEXT, "_ZN14QWaitCondition7wakeAllEv"));
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        QThread::msleep(20);
        markLateWake();
    }
    toolkits(this);
}
