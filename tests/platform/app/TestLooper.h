// SPDX-License-Identifier: MIT
#pragma once

// A looper whose hooks a test sets before Run(), and which reports its destruction.

#include "platform/app/Looper.h"

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

struct Destruction {
    std::atomic<int> count{0};
    // The thread that ran the destructor; read it after done.wait().
    std::thread::id thread;
    std::latch done{1};
};

class TestLooper : public BLooper {
public:
    explicit TestLooper(Destruction* destruction = nullptr, const char* name = "test looper")
        : BLooper(name), fDestruction(destruction) {}

    ~TestLooper() override {
        if (fDestruction == nullptr)
            return;
        fDestruction->thread = std::this_thread::get_id();
        if (++fDestruction->count == 1)
            fDestruction->done.count_down();
    }

    std::function<void(BMessage*)> onMessage;
    std::function<bool()> onQuitRequested;

    void MessageReceived(BMessage* message) override {
        if (onMessage)
            onMessage(message);
    }
    bool QuitRequested() override { return onQuitRequested ? onQuitRequested() : true; }

private:
    Destruction* fDestruction;
};
