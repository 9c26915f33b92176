// SPDX-License-Identifier: MIT
// The kernel kit's clock and sleep: system_time and snooze.

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OS.h"

#include <algorithm>
#include <thread>

using platform::Kernel;
using platform::Thread;

bigtime_t system_time() {
    using namespace std::chrono;
    return duration_cast<microseconds>(platform::Clock::now().time_since_epoch()).count();
}

status_t snooze(bigtime_t microseconds) {
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    Thread* self = kernel.CurrentThread();
    if (self == nullptr) {
        // Without a record it cannot be suspended either: a plain sleep does.
        lock.unlock();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::max<bigtime_t>(0, microseconds)));
        return B_OK;
    }
    kernel.HaltWhileSuspended(*self, lock);

    self->SetSnoozeLength(microseconds);
    const platform::Deadline deadline = platform::deadline_after(microseconds);
    kernel.EnterWait(*self, platform::WaitKind::Sleep);
    while (!platform::has_passed(deadline))
        self->Block(lock, deadline);
    kernel.LeaveWait(*self, lock);
    return B_OK;
}
