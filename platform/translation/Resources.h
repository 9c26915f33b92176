// SPDX-License-Identifier: MIT
#pragma once

// The application's resources: named blocks of bytes built into the executable.
//
// Tables join the registry when their ResourceTable is constructed and leave it when it is
// destroyed; both, and every lookup, may happen on any thread (one internal mutex, held only
// for the list walk). A Resource found stays valid as long as the table that holds it.

#include "platform/support/SupportDefs.h"

#include <cstddef>

namespace platform {

// The type code of four characters, such as "bits", the first in the top byte: 0x62697473.
constexpr type_code four_char_code(const char (&code)[5]) {
    return (type_code(uint8(code[0])) << 24) | (type_code(uint8(code[1])) << 16) |
           (type_code(uint8(code[2])) << 8) | type_code(uint8(code[3]));
}

struct Resource {
    type_code type;
    int32 id;
    const char* name;
    const uint8* data;
    size_t size;
};

// Registers a table of resources for as long as this object lives. The resources themselves
// are not copied: they must outlive it, as static data does.
class ResourceTable {
public:
    ResourceTable(const Resource* resources, size_t count);
    template <size_t N>
    explicit ResourceTable(const Resource (&resources)[N]) : ResourceTable(resources, N) {}
    ~ResourceTable();

    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;

    // The resource of that name in this table, or null.
    const Resource* Find(const char* name) const;

private:
    friend const Resource* find_resource(const char* name);

    const Resource* fResources;
    size_t fCount;
    ResourceTable* fNext = nullptr;
};

// The registered resource of that name, or null; the most recently registered table wins
// when two hold the same name.
const Resource* find_resource(const char* name);

} // namespace platform
