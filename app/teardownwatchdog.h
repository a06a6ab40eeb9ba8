#ifndef TEARDOWNWATCHDOG_H
#define TEARDOWNWATCHDOG_H

#include <condition_variable>
#include <mutex>
#include <thread>

// Bounds the time the toolkit may take to tear down once the event loop has
// returned, on Wayland.
//
// Qt's Wayland client stops its two event threads in the display's destructor
// and waits for each without a time limit. Now and then, mostly on a busy
// machine, the main thread prepares a read of the connection for the first
// thread just before telling it to stop; that thread then ends without
// reading or cancelling, and the second thread, woken by the compositor's
// last events, waits in libwayland for that read for good, and the process
// with it. Nothing public reaches those threads, so the watchdog only limits
// the wait: armed with the event loop's result, it ends the process with that
// result if the teardown has not finished after GraceMilliseconds. Every run
// that does not hang tears down in full, destructors and exit-time checks
// included; a run that would hang skips what was left of the teardown.
class TeardownWatchdog
{
public:
    static constexpr int GraceMilliseconds = 2000;

    TeardownWatchdog() = default;
    // Disarms the watchdog: the teardown it guarded has finished.
    ~TeardownWatchdog();

    TeardownWatchdog(const TeardownWatchdog &) = delete;
    TeardownWatchdog &operator=(const TeardownWatchdog &) = delete;

    // Arms the watchdog on Wayland; returns status, the exit status that the
    // process is then given if its teardown hangs.
    int arm(int status);

private:
    void watch(int status);

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;
};

#endif // TEARDOWNWATCHDOG_H
