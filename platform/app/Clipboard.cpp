// SPDX-License-Identifier: MIT
#include "platform/app/Clipboard.h"

#include "platform/server/DisplayServer.h"

// Never destroyed: any thread may use it until the process ends.
BClipboard* be_clipboard = new BClipboard("system");

BClipboard::BClipboard(const char* name)
    : fName(name != nullptr ? name : ""), fData(std::make_unique<BMessage>()) {}

BClipboard::~BClipboard() = default;

bool BClipboard::Lock() {
    fLock.lock();
    fOwner = std::this_thread::get_id();
    fDepth++;
    return true;
}

void BClipboard::Unlock() {
    if (!IsLocked())
        return;
    // The owner is cleared before the mutex is released; done afterwards, it could erase the id of
    // the thread that locked next. Nested locks keep the owner until fDepth is back to 0.
    if (--fDepth == 0)
        fOwner = std::thread::id();
    fLock.unlock();
}

bool BClipboard::IsLocked() const {
    return fOwner.load() == std::this_thread::get_id();
}

BMessage* BClipboard::Data() const {
    return fData.get();
}

status_t BClipboard::Clear() {
    if (!IsLocked())
        return B_NOT_ALLOWED;
    fData->MakeEmpty();
    return B_OK;
}

status_t BClipboard::Commit() {
    if (!IsLocked())
        return B_NOT_ALLOWED;
    platform::DisplayServer* server = platform::DisplayServer::Get();
    if (server == nullptr)
        return B_NO_INIT;
    std::string text;
    fData->FindString("text/plain", &text);
    server->Clipboard().SetText(std::move(text));
    return B_OK;
}

status_t BClipboard::RequestData(const BMessage& reply, const BMessenger& target) const {
    platform::DisplayServer* server = platform::DisplayServer::Get();
    if (server == nullptr)
        return B_NO_INIT;
    // reply and target are captured by value because the answer may come after this call has
    // returned.
    server->Clipboard().RequestText([reply, target](platform::ClipboardReading reading) {
        BMessage answer(reply);
        answer.AddInt32("status", reading.status);
        if (reading.status == B_OK)
            answer.AddString("text/plain", reading.text);
        else
            answer.AddString("error", reading.error);
        target.SendMessage(answer);
    });
    return B_OK;
}
