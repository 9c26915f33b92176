// SPDX-License-Identifier: MIT
#include "platform/testing/FilePanelProbe.h"

#include "platform/interface/Window.h"
#include "platform/interface/private/FileList.h"
#include "platform/interface/private/WindowList.h"

namespace platform::testing {

std::optional<FilePanelListing> file_panel_listing(const BMessenger& window) {
    BWindow* locked = WindowList::LockWindow(window);
    if (locked == nullptr)
        return std::nullopt;
    std::optional<FilePanelListing> listing;
    if (auto* list = dynamic_cast<FileList*>(locked->FindView("entries"))) {
        listing.emplace();
        for (int32 i = 0; i < list->CountShown(); ++i) {
            const FileEntry* entry = list->ShownAt(i);
            listing->entries.push_back(entry->name + (entry->isFolder ? "/" : ""));
        }
        if (const FileEntry* marked = list->ShownAt(list->Marked()))
            listing->marked = marked->name;
    }
    locked->Unlock();
    return listing;
}

} // namespace platform::testing
