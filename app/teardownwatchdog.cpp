#include "teardownwatchdog.h"
#include "platform.h"

#include <chrono>
#include <cstdlib>

TeardownWatchdog::~TeardownWatchdog()
{
    if (!watcher.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    watcher.join();
}

int TeardownWatchdog::arm(int status)
{
    if (Platform::isWayland())
        watcher = std::thread(&TeardownWatchdog::watch, this, status);
    return status;
}

void TeardownWatchdog::watch(int status)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (!finished.wait_for(lock, std::chrono::milliseconds(GraceMilliseconds),
                           [this] { return done; }))
        std::_Exit(status);
}
