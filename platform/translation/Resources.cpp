// SPDX-License-Identifier: MIT
#include "platform/translation/Resources.h"

#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Constant-initialised, so that tables built during static initialisation, in any order,
// find the registry ready; neither has a destructor that could run before theirs.
constinit std::mutex gRegistryLock;
constinit ResourceTable* gFirstTable = nullptr;

} // namespace

ResourceTable::ResourceTable(const Resource* resources, size_t count)
    : fResources(resources), fCount(count) {
    std::lock_guard lock(gRegistryLock);
    fNext = gFirstTable;
    gFirstTable = this;
}

ResourceTable::~ResourceTable() {
    std::lock_guard lock(gRegistryLock);
    for (ResourceTable** link = &gFirstTable; *link != nullptr; link = &(*link)->fNext) {
        if (*link == this) {
            *link = fNext;
            break;
        }
    }
}

const Resource* ResourceTable::Find(const char* name) const {
    for (size_t i = 0; i < fCount; ++i) {
        if (std::strcmp(fResources[i].name, name) == 0)
            return &fResources[i];
    }
    return nullptr;
}

const Resource* find_resource(const char* name) {
    if (name == nullptr)
        return nullptr;
    std::lock_guard lock(gRegistryLock);
    for (const ResourceTable* table = gFirstTable; table != nullptr; table = table->fNext) {
        if (const Resource* found = table->Find(name))
            return found;
    }
    return nullptr;
}

} // namespace platform
