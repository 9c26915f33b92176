// SPDX-License-Identifier: MIT
#include "platform/interface/private/FileList.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/ScrollBar.h"
#include "platform/interface/ScrollView.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/ControlLook.h"
#include "platform/kernel/OS.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

namespace {

constexpr bigtime_t kTypeAheadPause = 1'000'000;
constexpr bigtime_t kDoubleClick = 500'000;
constexpr float kTextInset = 6;

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = char(std::tolower(uint8(c)));
    return result;
}

bool before(const FileEntry& a, const FileEntry& b) {
    if (a.isFolder != b.isFolder)
        return a.isFolder;
    return a.key != b.key ? a.key < b.key : a.name < b.name;
}

} // namespace

FileList::FileList(BRect frame)
    : BView(frame, "entries", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS) {
    SetViewColor(255, 255, 255);
    SetLowColor(255, 255, 255);
}

float FileList::RowHeight() const {
    font_height height;
    GetFontHeight(&height);
    return std::ceil(height.ascent + height.descent) + 4;
}

int32 FileList::RowsPerPage() const {
    return std::max(1, int32((Bounds().Height() + 1) / RowHeight()));
}

void FileList::AttachedToWindow() {
    BView::AttachedToWindow();
    UpdateLength();
}

void FileList::FrameResized(float, float) {
    UpdateLength();
}

void FileList::UpdateLength() {
    if (BScrollBar* bar = ScrollBar(B_VERTICAL)) {
        bar->SetSteps(RowHeight(), std::max(RowHeight(), Bounds().Height() + 1 - RowHeight()));
        bar->SetContentLength(float(fShown.size()) * RowHeight());
    }
}

void FileList::Clear(const std::string& message) {
    fEntries.clear();
    fShown.clear();
    fMarked = -1;
    fMessage = message;
    fTyped.clear();
    ScrollTo(0, 0);
    UpdateLength();
    Invalidate();
}

void FileList::SetMessage(const std::string& message) {
    fMessage = message;
    Invalidate();
}

void FileList::Add(const std::vector<FileEntry>& entries) {
    const FileEntry* marked = ShownAt(fMarked);
    const std::string markedName = marked != nullptr ? marked->name : "";
    const bool markedFolder = marked != nullptr && marked->isFolder;
    // The batch sorted on its own and merged in: a folder of many entries costs a pass per
    // batch, not a sort of everything so far.
    const auto middle = fEntries.insert(fEntries.end(), entries.begin(), entries.end());
    for (auto it = middle; it != fEntries.end(); ++it)
        it->key = lower(it->name);
    std::sort(middle, fEntries.end(), before);
    std::inplace_merge(fEntries.begin(), middle, fEntries.end(), before);
    Refilter();
    if (!markedName.empty()) {
        for (int32 i = 0; i < CountShown(); ++i) {
            const FileEntry& entry = fEntries[size_t(fShown[size_t(i)])];
            if (entry.name == markedName && entry.isFolder == markedFolder)
                fMarked = i;
        }
        // Entries sorted before the mark push it down, maybe out of view.
        KeepMarkVisible();
    }
    Invalidate();
}

bool FileList::Passes(const FileEntry& entry) const {
    if (entry.isFolder || fShowAll || fExtensions.empty())
        return true;
    const std::string& name = entry.key;
    return std::any_of(fExtensions.begin(), fExtensions.end(), [&](const std::string& ext) {
        return name.size() > ext.size() &&
               name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
    });
}

void FileList::Refilter() {
    fShown.clear();
    for (int32 i = 0; i < int32(fEntries.size()); ++i) {
        if (Passes(fEntries[size_t(i)]))
            fShown.push_back(i);
    }
    fMarked = -1;
    UpdateLength();
}

void FileList::SetExtensions(std::vector<std::string> extensions) {
    fExtensions = std::move(extensions);
    Refilter();
    Invalidate();
}

void FileList::SetShowAll(bool showAll) {
    if (showAll == fShowAll)
        return;
    fShowAll = showAll;
    Refilter();
    ScrollTo(0, 0);
    Invalidate();
}

const FileEntry* FileList::ShownAt(int32 index) const {
    if (index < 0 || index >= CountShown())
        return nullptr;
    return &fEntries[size_t(fShown[size_t(index)])];
}

void FileList::Mark(int32 index) {
    if (CountShown() == 0)
        return;
    index = std::clamp(index, 0, CountShown() - 1);
    if (index == fMarked)
        return;
    fMarked = index;
    KeepMarkVisible();
    Invalidate();
    Notify(kListMarked, index);
}

void FileList::KeepMarkVisible() {
    if (fMarked < 0)
        return;
    const float row = RowHeight();
    const BRect bounds = Bounds();
    const float top = float(fMarked) * row, bottom = top + row - 1;
    if (top < bounds.top)
        ScrollTo(0, top);
    else if (bottom > bounds.bottom)
        ScrollTo(0, bottom - bounds.Height());
}

void FileList::Notify(uint32 what, int32 index) {
    BWindow* window = Window();
    if (window == nullptr)
        return;
    BMessage message(what);
    if (const FileEntry* entry = ShownAt(index)) {
        message.AddString("name", entry->name);
        message.AddBool("folder", entry->isFolder);
    }
    window->PostMessage(message);
}

void FileList::Draw(BRect updateRect) {
    const float row = RowHeight();
    font_height height;
    GetFontHeight(&height);
    if (fShown.empty()) {
        if (!fMessage.empty()) {
            SetHighColor(ControlLook::Text(false));
            DrawString(fMessage.c_str(), BPoint(kTextInset, std::ceil(height.ascent) + 4));
        }
        return;
    }
    const int32 first = std::max(0, int32(updateRect.top / row));
    const int32 last = std::min(CountShown() - 1, int32(updateRect.bottom / row));
    for (int32 i = first; i <= last; ++i) {
        const float top = float(i) * row;
        if (i == fMarked) {
            SetHighColor(ControlLook::Selection(IsFocus()));
            FillRect(BRect(Bounds().left, top, Bounds().right, top + row - 1));
        }
        const FileEntry& entry = fEntries[size_t(fShown[size_t(i)])];
        const std::string label = entry.isFolder ? entry.name + "/" : entry.name;
        SetHighColor(ControlLook::Text(true));
        DrawString(label.c_str(), BPoint(kTextInset, top + 2 + std::ceil(height.ascent)));
    }
}

void FileList::MouseDown(BPoint where) {
    if (!IsFocus())
        MakeFocus(true);
    const int32 index = int32(where.y / RowHeight());
    if (where.y < 0 || index >= CountShown())
        return;
    const BMessage* message = Window()->CurrentMessage();
    const bigtime_t when =
        message != nullptr ? message->GetInt64("when", system_time()) : system_time();
    const bool doubleClick = index == fLastClickRow && when - fLastClick < kDoubleClick;
    fLastClick = when;
    fLastClickRow = doubleClick ? -1 : index;
    if (index != fMarked) {
        fMarked = index;
        Invalidate();
        Notify(kListMarked, index);
    }
    if (doubleClick)
        Notify(kListInvoked, index);
}

void FileList::KeyDown(const char* bytes, int32 numBytes) {
    const BMessage* message = Window()->CurrentMessage();
    const uint32 modifiers = message != nullptr ? uint32(message->GetInt32("modifiers", 0)) : 0;
    if (numBytes != 1 || (modifiers & (B_CONTROL_KEY | B_COMMAND_KEY)) != 0) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    const int32 page = RowsPerPage();
    switch (bytes[0]) {
    case B_UP_ARROW:
        Mark(fMarked < 0 ? 0 : fMarked - 1);
        return;
    case B_DOWN_ARROW:
        Mark(fMarked + 1);
        return;
    case B_PAGE_UP:
        Mark(fMarked < 0 ? 0 : fMarked - page);
        return;
    case B_PAGE_DOWN:
        Mark(fMarked + page);
        return;
    case B_HOME:
        Mark(0);
        return;
    case B_END:
        Mark(CountShown() - 1);
        return;
    case B_ENTER:
        if (fMarked >= 0)
            Notify(kListInvoked, fMarked);
        return;
    case B_BACKSPACE:
        Notify(kListParent, -1);
        return;
    default:
        break;
    }
    if (uint8(bytes[0]) > ' ' && bytes[0] != 0x7f) {
        TypeAhead(bytes, numBytes,
                  message != nullptr ? message->GetInt64("when", system_time()) : system_time());
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void FileList::TypeAhead(const char* bytes, int32 numBytes, bigtime_t when) {
    if (when - fLastTyped > kTypeAheadPause || when < fLastTyped)
        fTyped.clear();
    fLastTyped = when;
    fTyped += lower(std::string_view(bytes, size_t(numBytes)));
    for (int32 i = 0; i < CountShown(); ++i) {
        if (ShownAt(i)->key.compare(0, fTyped.size(), fTyped) == 0) {
            Mark(i);
            return;
        }
    }
}

void FileList::MakeFocus(bool focus) {
    BView::MakeFocus(focus);
    // The list shows the focus by its frame too, also while no entry is marked.
    if (auto* frame = dynamic_cast<BScrollView*>(Parent()))
        frame->SetBorderHighlighted(IsFocus());
    Invalidate();
}

} // namespace platform
