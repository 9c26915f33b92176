// SPDX-License-Identifier: MIT
#pragma once

// A message: a code, `what`, and typed, named fields.
//
// A message is a plain value that belongs to one thread at a time; it has no lock. Posting
// copies it into the target looper's queue, and the copy then belongs to that looper's thread.
// A message without fields holds no heap memory, so copying it (posting a code) allocates
// nothing beyond the message itself.
//
// A name holds values of one type; they are numbered from 0 in the order they were added.
// Find and Replace return B_NAME_NOT_FOUND for an unknown name, B_BAD_TYPE for a name of
// another type and B_BAD_INDEX past the last value. Strings and pointers found stay valid
// until the message changes.

#include "platform/app/TypeConstants.h"
#include "platform/support/SupportDefs.h"
#include "platform/values/Rect.h"

#include <string>
#include <variant>
#include <vector>

class BMessageQueue;
class BLooper;

namespace platform {
class LooperPort;
}

class BMessage {
public:
    uint32 what;

    BMessage();
    explicit BMessage(uint32 code);
    // Copies the code and the fields, not the delivery state of a queued message.
    BMessage(const BMessage& other);
    BMessage& operator=(const BMessage& other);
    ~BMessage();

    // Removes every field; `what` stays.
    void MakeEmpty();
    bool IsEmpty() const { return fFields.empty(); }
    // The number of distinct names.
    int32 CountNames() const;
    // The type and number of values of a name.
    status_t GetInfo(const char* name, type_code* type, int32* count) const;
    status_t RemoveName(const char* name);

    status_t AddBool(const char* name, bool value);
    status_t AddInt32(const char* name, int32 value);
    status_t AddInt64(const char* name, int64 value);
    status_t AddFloat(const char* name, float value);
    status_t AddPoint(const char* name, BPoint value);
    status_t AddRect(const char* name, BRect value);
    status_t AddPointer(const char* name, const void* value);
    status_t AddString(const char* name, const char* value);
    status_t AddString(const char* name, const std::string& value);

    status_t FindBool(const char* name, bool* value) const { return FindBool(name, 0, value); }
    status_t FindInt32(const char* name, int32* value) const { return FindInt32(name, 0, value); }
    status_t FindInt64(const char* name, int64* value) const { return FindInt64(name, 0, value); }
    status_t FindFloat(const char* name, float* value) const { return FindFloat(name, 0, value); }
    status_t FindPoint(const char* name, BPoint* value) const { return FindPoint(name, 0, value); }
    status_t FindRect(const char* name, BRect* value) const { return FindRect(name, 0, value); }
    status_t FindPointer(const char* name, void** value) const {
        return FindPointer(name, 0, value);
    }
    status_t FindString(const char* name, const char** value) const {
        return FindString(name, 0, value);
    }
    status_t FindString(const char* name, std::string* value) const {
        return FindString(name, 0, value);
    }

    status_t FindBool(const char* name, int32 index, bool* value) const;
    status_t FindInt32(const char* name, int32 index, int32* value) const;
    status_t FindInt64(const char* name, int32 index, int64* value) const;
    status_t FindFloat(const char* name, int32 index, float* value) const;
    status_t FindPoint(const char* name, int32 index, BPoint* value) const;
    status_t FindRect(const char* name, int32 index, BRect* value) const;
    status_t FindPointer(const char* name, int32 index, void** value) const;
    status_t FindString(const char* name, int32 index, const char** value) const;
    status_t FindString(const char* name, int32 index, std::string* value) const;

    // The first value of a name, or `fallback` when there is no such value of that type.
    bool GetBool(const char* name, bool fallback) const;
    int32 GetInt32(const char* name, int32 fallback) const;
    int64 GetInt64(const char* name, int64 fallback) const;
    float GetFloat(const char* name, float fallback) const;
    BPoint GetPoint(const char* name, BPoint fallback) const;
    BRect GetRect(const char* name, BRect fallback) const;
    void* GetPointer(const char* name, void* fallback) const;
    const char* GetString(const char* name, const char* fallback) const;

    status_t ReplaceBool(const char* name, bool value) { return ReplaceBool(name, 0, value); }
    status_t ReplaceInt32(const char* name, int32 value) { return ReplaceInt32(name, 0, value); }
    status_t ReplaceInt64(const char* name, int64 value) { return ReplaceInt64(name, 0, value); }
    status_t ReplaceFloat(const char* name, float value) { return ReplaceFloat(name, 0, value); }
    status_t ReplacePoint(const char* name, BPoint value) { return ReplacePoint(name, 0, value); }
    status_t ReplaceRect(const char* name, BRect value) { return ReplaceRect(name, 0, value); }
    status_t ReplacePointer(const char* name, const void* value) {
        return ReplacePointer(name, 0, value);
    }
    status_t ReplaceString(const char* name, const char* value) {
        return ReplaceString(name, 0, value);
    }

    status_t ReplaceBool(const char* name, int32 index, bool value);
    status_t ReplaceInt32(const char* name, int32 index, int32 value);
    status_t ReplaceInt64(const char* name, int32 index, int64 value);
    status_t ReplaceFloat(const char* name, int32 index, float value);
    status_t ReplacePoint(const char* name, int32 index, BPoint value);
    status_t ReplaceRect(const char* name, int32 index, BRect value);
    status_t ReplacePointer(const char* name, int32 index, const void* value);
    status_t ReplaceString(const char* name, int32 index, const char* value);

    bool HasBool(const char* name, int32 index = 0) const;
    bool HasInt32(const char* name, int32 index = 0) const;
    bool HasInt64(const char* name, int32 index = 0) const;
    bool HasFloat(const char* name, int32 index = 0) const;
    bool HasPoint(const char* name, int32 index = 0) const;
    bool HasRect(const char* name, int32 index = 0) const;
    bool HasPointer(const char* name, int32 index = 0) const;
    bool HasString(const char* name, int32 index = 0) const;

private:
    friend class BMessageQueue;
    friend class BLooper;
    friend class platform::LooperPort;

    // Alternatives in the order of kFieldTypes in Message.cpp.
    using Value = std::variant<bool, int32, int64, float, BPoint, BRect, void*, std::string>;
    struct Field {
        std::string name;
        Value value;
    };

    status_t AddValue(const char* name, Value value);
    status_t ReplaceValue(const char* name, int32 index, Value value);
    // The index-th field of that name and type, or null with the status that says why not.
    const Field* Locate(const char* name, type_code type, int32 index, status_t* status) const;
    template <typename T>
    const T* FindValue(const char* name, int32 index, status_t* status) const;
    template <typename T>
    status_t CopyValue(const char* name, int32 index, T* out) const;
    template <typename T>
    T GetValue(const char* name, T fallback) const;
    template <typename T>
    bool HasValue(const char* name, int32 index) const;

    std::vector<Field> fFields;

    // Delivery state, set only while the message waits in a queue.
    BMessage* fQueueNext = nullptr;
    // The handler it is addressed to (BHandler token), or 0 for the looper itself.
    uint64 fTargetToken = 0;
};
