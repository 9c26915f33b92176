// SPDX-License-Identifier: MIT
#include "platform/app/Message.h"

#include <array>
#include <type_traits>

namespace {

// The type code of each alternative of BMessage::Value, in order.
constexpr std::array<type_code, 8> kFieldTypes = {B_BOOL_TYPE,    B_INT32_TYPE, B_INT64_TYPE,
                                                  B_FLOAT_TYPE,   B_POINT_TYPE, B_RECT_TYPE,
                                                  B_POINTER_TYPE, B_STRING_TYPE};

// The position of T among a variant's alternatives.
template <typename T, typename... Alternatives>
constexpr size_t index_in(const std::variant<Alternatives...>*) {
    // The fold below counts the alternatives before the first match. For int64 in BMessage::Value,
    // bool and int32 add 1 each and the rest add 0, so the result is 2, the place of B_INT64_TYPE
    // in kFieldTypes.
    size_t index = 0;
    bool found = false;
    ((found = found || std::is_same_v<T, Alternatives>, index += found ? 0 : 1), ...);
    return index;
}

template <typename T, typename Variant>
constexpr type_code type_of() {
    // The null pointer only carries the variant's type for deduction; it is never dereferenced.
    return kFieldTypes[index_in<T>(static_cast<const Variant*>(nullptr))];
}

// A null name matches no field, so GetInfo() and RemoveName() answer B_NAME_NOT_FOUND for it,
// while Locate() reports B_BAD_VALUE.
bool same_name(const std::string& name, const char* other) {
    return other != nullptr && name == other;
}

} // namespace

BMessage::BMessage() : what(0) {}

BMessage::BMessage(uint32 code) : what(code) {}

// fQueueNext and fTargetToken take their defaults here, so a copy of a queued message is not
// linked into that queue.
BMessage::BMessage(const BMessage& other) : what(other.what), fFields(other.fFields) {}

// The delivery state of the message assigned to stays as it was.
BMessage& BMessage::operator=(const BMessage& other) {
    what = other.what;
    fFields = other.fFields;
    return *this;
}

BMessage::~BMessage() = default;

void BMessage::MakeEmpty() {
    fFields.clear();
}

int32 BMessage::CountNames() const {
    int32 count = 0;
    // A field counts only if no earlier one has its name: fields a, b, a give 2. The time grows
    // with the square of the number of fields.
    for (size_t i = 0; i < fFields.size(); i++) {
        bool seenBefore = false;
        for (size_t j = 0; j < i && !seenBefore; j++)
            seenBefore = fFields[j].name == fFields[i].name;
        if (!seenBefore)
            count++;
    }
    return count;
}

status_t BMessage::GetInfo(const char* name, type_code* type, int32* count) const {
    int32 found = 0;
    for (const Field& field : fFields) {
        if (!same_name(field.name, name))
            continue;
        // The first match is enough for the type, as AddValue() lets a name hold only one. For an
        // unknown name the type is left unwritten and the count becomes 0.
        if (found++ == 0 && type != nullptr)
            *type = kFieldTypes[field.value.index()];
    }
    if (count != nullptr)
        *count = found;
    return found > 0 ? B_OK : B_NAME_NOT_FOUND;
}

status_t BMessage::RemoveName(const char* name) {
    // Removes all values of the name; the other fields keep their order.
    auto removed =
        std::erase_if(fFields, [name](const Field& f) { return same_name(f.name, name); });
    return removed > 0 ? B_OK : B_NAME_NOT_FOUND;
}

const BMessage::Field* BMessage::Locate(const char* name, type_code type, int32 index,
                                        status_t* status) const {
    *status = name == nullptr ? B_BAD_VALUE : B_BAD_INDEX;
    // A negative index gives B_BAD_INDEX even when the name is unknown, because the fields are not
    // searched.
    if (name == nullptr || index < 0)
        return nullptr;
    int32 seen = 0;
    for (const Field& candidate : fFields) {
        if (!same_name(candidate.name, name))
            continue;
        // Tested before the index, so a wrong type is reported as B_BAD_TYPE even when the index
        // is also past the end.
        if (type != B_ANY_TYPE && kFieldTypes[candidate.value.index()] != type) {
            *status = B_BAD_TYPE;
            return nullptr;
        }
        // Counts only fields with this name. With fields x, y, x, index 1 of x finds the third
        // field; index 2 ends the loop with seen at 2 and gives B_BAD_INDEX.
        if (seen++ == index) {
            *status = B_OK;
            return &candidate;
        }
    }
    *status = seen == 0 ? B_NAME_NOT_FOUND : B_BAD_INDEX;
    return nullptr;
}

status_t BMessage::AddValue(const char* name, Value value) {
    if (name == nullptr)
        return B_BAD_VALUE;
    status_t status = B_OK;
    // Only the status matters here. B_NAME_NOT_FOUND is fine, as it means the name is new;
    // B_BAD_TYPE means the name already holds values of another type.
    Locate(name, kFieldTypes[value.index()], 0, &status);
    if (status == B_BAD_TYPE)
        return B_BAD_TYPE;
    fFields.push_back(Field{name, std::move(value)});
    return B_OK;
}

status_t BMessage::ReplaceValue(const char* name, int32 index, Value value) {
    status_t status = B_OK;
    // Locating by the new value's type means a replacement can never change the type of a name.
    // The value is exchanged in place, so its index stays the same.
    const Field* field = Locate(name, kFieldTypes[value.index()], index, &status);
    if (field != nullptr)
        const_cast<Field*>(field)->value = std::move(value);
    return status;
}

template <typename T>
const T* BMessage::FindValue(const char* name, int32 index, status_t* status) const {
    // Locate() has already matched the type code, so std::get below cannot throw as long as no two
    // entries of kFieldTypes are equal.
    const Field* field = Locate(name, type_of<T, Value>(), index, status);
    return field != nullptr ? &std::get<T>(field->value) : nullptr;
}

template <typename T>
T BMessage::GetValue(const char* name, T fallback) const {
    // The status is dropped: an unknown name and a wrong type both lead to the fallback.
    status_t status = B_OK;
    const T* found = FindValue<T>(name, 0, &status);
    return found != nullptr ? *found : fallback;
}

template <typename T>
bool BMessage::HasValue(const char* name, int32 index) const {
    status_t status = B_OK;
    return FindValue<T>(name, index, &status) != nullptr;
}

// On failure `out` is left untouched, so a caller's preset value survives. A null `out` is allowed
// and still yields the status.
template <typename T>
status_t BMessage::CopyValue(const char* name, int32 index, T* out) const {
    status_t status = B_OK;
    const T* found = FindValue<T>(name, index, &status);
    if (found != nullptr && out != nullptr)
        *out = *found;
    return status;
}

status_t BMessage::AddBool(const char* name, bool value) {
    // Naming the alternative with in_place_type, here and in the wrappers below, leaves no choice
    // to implicit conversions between bool, the integers and float.
    return AddValue(name, Value(std::in_place_type<bool>, value));
}
status_t BMessage::AddInt32(const char* name, int32 value) {
    return AddValue(name, Value(std::in_place_type<int32>, value));
}
status_t BMessage::AddInt64(const char* name, int64 value) {
    return AddValue(name, Value(std::in_place_type<int64>, value));
}
status_t BMessage::AddFloat(const char* name, float value) {
    return AddValue(name, Value(std::in_place_type<float>, value));
}
status_t BMessage::AddPoint(const char* name, BPoint value) {
    return AddValue(name, Value(std::in_place_type<BPoint>, value));
}
status_t BMessage::AddRect(const char* name, BRect value) {
    return AddValue(name, Value(std::in_place_type<BRect>, value));
}

status_t BMessage::AddPointer(const char* name, const void* value) {
    // Only the address is stored, and const is cast away because the variant holds plain void*.
    // The message neither copies nor frees what it points to.
    return AddValue(name, Value(std::in_place_type<void*>, const_cast<void*>(value)));
}

status_t BMessage::AddString(const char* name, const char* value) {
    // Checked first because a std::string must not be built from a null pointer.
    return value == nullptr ? B_BAD_VALUE
                            : AddValue(name, Value(std::in_place_type<std::string>, value));
}

status_t BMessage::AddString(const char* name, const std::string& value) {
    return AddValue(name, Value(std::in_place_type<std::string>, value));
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const {
    // The type looked for is deduced from the output pointer. There is no conversion: FindInt32()
    // on an int64 field gives B_BAD_TYPE.
    return CopyValue(name, index, value);
}
status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const {
    return CopyValue(name, index, value);
}
status_t BMessage::FindInt64(const char* name, int32 index, int64* value) const {
    return CopyValue(name, index, value);
}
status_t BMessage::FindFloat(const char* name, int32 index, float* value) const {
    return CopyValue(name, index, value);
}
status_t BMessage::FindPoint(const char* name, int32 index, BPoint* value) const {
    return CopyValue(name, index, value);
}
status_t BMessage::FindRect(const char* name, int32 index, BRect* value) const {
    return CopyValue(name, index, value);
}
status_t BMessage::FindPointer(const char* name, int32 index, void** value) const {
    return CopyValue(name, index, value);
}
status_t BMessage::FindString(const char* name, int32 index, std::string* value) const {
    // This overload copies the text, so the result stays valid when the message changes, unlike
    // the const char* one below.
    return CopyValue(name, index, value);
}

status_t BMessage::FindString(const char* name, int32 index, const char** value) const {
    status_t status = B_OK;
    const std::string* found = FindValue<std::string>(name, index, &status);
    if (found != nullptr && value != nullptr)
        *value = found->c_str();
    return status;
}

bool BMessage::GetBool(const char* name, bool fallback) const {
    // Here the fallback's type decides which alternative is looked for.
    return GetValue(name, fallback);
}
int32 BMessage::GetInt32(const char* name, int32 fallback) const {
    return GetValue(name, fallback);
}
int64 BMessage::GetInt64(const char* name, int64 fallback) const {
    return GetValue(name, fallback);
}
float BMessage::GetFloat(const char* name, float fallback) const {
    return GetValue(name, fallback);
}
BPoint BMessage::GetPoint(const char* name, BPoint fallback) const {
    return GetValue(name, fallback);
}
BRect BMessage::GetRect(const char* name, BRect fallback) const {
    return GetValue(name, fallback);
}
void* BMessage::GetPointer(const char* name, void* fallback) const {
    return GetValue(name, fallback);
}

const char* BMessage::GetString(const char* name, const char* fallback) const {
    status_t status = B_OK;
    // Does not use GetValue(), because the stored type is std::string while the fallback is a
    // const char*. The fallback is returned as given, null included.
    const std::string* found = FindValue<std::string>(name, 0, &status);
    return found != nullptr ? found->c_str() : fallback;
}

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value) {
    return ReplaceValue(name, index, Value(std::in_place_type<bool>, value));
}
status_t BMessage::ReplaceInt32(const char* name, int32 index, int32 value) {
    return ReplaceValue(name, index, Value(std::in_place_type<int32>, value));
}
status_t BMessage::ReplaceInt64(const char* name, int32 index, int64 value) {
    return ReplaceValue(name, index, Value(std::in_place_type<int64>, value));
}
status_t BMessage::ReplaceFloat(const char* name, int32 index, float value) {
    return ReplaceValue(name, index, Value(std::in_place_type<float>, value));
}
status_t BMessage::ReplacePoint(const char* name, int32 index, BPoint value) {
    return ReplaceValue(name, index, Value(std::in_place_type<BPoint>, value));
}
status_t BMessage::ReplaceRect(const char* name, int32 index, BRect value) {
    return ReplaceValue(name, index, Value(std::in_place_type<BRect>, value));
}
status_t BMessage::ReplacePointer(const char* name, int32 index, const void* value) {
    return ReplaceValue(name, index, Value(std::in_place_type<void*>, const_cast<void*>(value)));
}
status_t BMessage::ReplaceString(const char* name, int32 index, const char* value) {
    // A null string is refused before the lookup, so the old value stays.
    return value == nullptr
               ? B_BAD_VALUE
               : ReplaceValue(name, index, Value(std::in_place_type<std::string>, value));
}

bool BMessage::HasBool(const char* name, int32 index) const {
    // The type is spelled out because no argument could supply it. A wrong type, an unknown name
    // or a negative index simply gives false.
    return HasValue<bool>(name, index);
}
bool BMessage::HasInt32(const char* name, int32 index) const {
    return HasValue<int32>(name, index);
}
bool BMessage::HasInt64(const char* name, int32 index) const {
    return HasValue<int64>(name, index);
}
bool BMessage::HasFloat(const char* name, int32 index) const {
    return HasValue<float>(name, index);
}
bool BMessage::HasPoint(const char* name, int32 index) const {
    return HasValue<BPoint>(name, index);
}
bool BMessage::HasRect(const char* name, int32 index) const {
    return HasValue<BRect>(name, index);
}
bool BMessage::HasPointer(const char* name, int32 index) const {
    return HasValue<void*>(name, index);
}
bool BMessage::HasString(const char* name, int32 index) const {
    return HasValue<std::string>(name, index);
}
