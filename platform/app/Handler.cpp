// SPDX-License-Identifier: MIT
#include "platform/app/Handler.h"

#include "platform/app/Looper.h"

#include <atomic>

namespace {

uint64 next_handler_token() {
    static std::atomic<uint64> last{0};
    // Numbers start at 1 because BLooper::ResolveTarget takes 0 as the looper itself.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

BHandler::BHandler(const char* name)
    : fName(name != nullptr ? name : ""), fToken(next_handler_token()) {}

BHandler::~BHandler() {
    if (fLooper != nullptr && fLooper != this)
        fLooper->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage*) {}

void BHandler::SetName(const char* name) {
    fName = name != nullptr ? name : "";
}
