// SPDX-License-Identifier: MIT
#pragma once

// Takes the one answer to a clipboard read, on whatever thread gives it, for the test's thread
// to wait for.

#include "platform/server/DisplayClipboard.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class ClipboardWaiter {
public:
    // The answer to hand to RequestText(); it may outlive the waiter.
    ClipboardAnswer Answer() {
        return [shared = fShared](ClipboardReading reading) {
            std::lock_guard lock(shared->lock);
            shared->reading = std::move(reading);
            shared->answered.notify_all();
        };
    }

    // The answer, or nothing when none came within the bound.
    std::optional<ClipboardReading> Wait(std::chrono::seconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(fShared->lock);
        fShared->answered.wait_for(lock, bound, [&] { return fShared->reading.has_value(); });
        return fShared->reading;
    }

    bool Answered() {
        std::lock_guard lock(fShared->lock);
        return fShared->reading.has_value();
    }

private:
    struct Shared {
        std::mutex lock;
        std::condition_variable answered;
        std::optional<ClipboardReading> reading;
    };
    std::shared_ptr<Shared> fShared = std::make_shared<Shared>();
};

} // namespace platform
