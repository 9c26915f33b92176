// SPDX-License-Identifier: MIT
#pragma once

// The file panel's list of a folder's entries: folders first, then files, each sorted by name;
// the files filtered by their extensions unless all are shown. One entry is chosen (marked);
// only the rows in view are drawn, so a folder of any size scrolls as quickly as a small one.
//
// Keys: Up, Down, Page Up, Page Down, Home and End move the mark; Enter invokes the marked
// entry; Backspace asks for the parent folder; typed letters move the mark to the first entry
// whose name starts with what was typed within the last second (case aside). A click marks, a
// double click invokes. It tells its window by messages: kListMarked ("name", "folder") and
// kListInvoked (the same), kListParent.
//
// Threads: a view, on its window's thread and under its lock.

#include "platform/interface/View.h"

#include <string>
#include <vector>

namespace platform {

enum : uint32 {
    kListMarked = 'flmk',
    kListInvoked = 'flin',
    kListParent = 'flup',
};

struct FileEntry {
    std::string name;
    bool isFolder = false;
    // The name in lower case, for sorting and typing ahead; FileList fills it in.
    std::string key;
};

class FileList : public BView {
public:
    explicit FileList(BRect frame);

    // Forgets the entries, with `message` shown in their place until entries come (empty for
    // none), and scrolls back to the top.
    void Clear(const std::string& message);
    void Add(const std::vector<FileEntry>& entries);
    void SetMessage(const std::string& message);
    const std::string& Message() const { return fMessage; }
    // Extensions (".rle", lower case) that files must have to be shown; empty shows all.
    void SetExtensions(std::vector<std::string> extensions);
    void SetShowAll(bool showAll);

    int32 CountShown() const { return int32(fShown.size()); }
    const FileEntry* ShownAt(int32 index) const;
    // -1 when nothing is marked.
    int32 Marked() const { return fMarked; }
    void Mark(int32 index);

    float RowHeight() const;

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    void AttachedToWindow() override;
    void FrameResized(float width, float height) override;

private:
    bool Passes(const FileEntry& entry) const;
    void Refilter();
    void KeepMarkVisible();
    void UpdateLength();
    void Notify(uint32 what, int32 index);
    void TypeAhead(const char* bytes, int32 numBytes, bigtime_t when);
    int32 RowsPerPage() const;

    std::vector<FileEntry> fEntries;
    std::vector<int32> fShown;
    std::vector<std::string> fExtensions;
    bool fShowAll = false;
    int32 fMarked = -1;
    std::string fMessage;
    std::string fTyped;
    bigtime_t fLastTyped = 0;
    bigtime_t fLastClick = 0;
    int32 fLastClickRow = -1;
};

} // namespace platform
