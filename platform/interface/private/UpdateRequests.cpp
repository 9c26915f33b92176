// SPDX-License-Identifier: MIT
#include "platform/interface/private/UpdateRequests.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// A view invalidated piece by piece many times before an update (a thread drawing cell by
// cell) keeps one request: the rectangle that holds them all.
constexpr size_t kRequestsBeforeCoalescing = 64;

bool covers(const UpdateRequest& kept, const UpdateRequest& request) {
    if (kept.view == nullptr)
        return true;
    if (kept.view != request.view)
        return false;
    // A rectangle never counts as covering a whole view, whose bounds are only known when it is
    // drawn.
    return kept.wholeView || (!request.wholeView && kept.rect.Contains(request.rect));
}

} // namespace

bool UpdateRequests::Add(const UpdateRequest& request) {
    std::lock_guard lock(fMutex);
    bool covered = std::any_of(fRequests.begin(), fRequests.end(),
                               [&](const UpdateRequest& kept) { return covers(kept, request); });
    if (!covered) {
        // The same test with the roles swapped: a request for the whole window empties the list
        // before it is added.
        std::erase_if(fRequests, [&](const UpdateRequest& kept) { return covers(request, kept); });
        fRequests.push_back(request);
        if (fRequests.size() > kRequestsBeforeCoalescing)
            Coalesce(request.view);
    }
    bool mustPost = !fPosted;
    fPosted = true;
    return mustPost;
}

void UpdateRequests::Coalesce(const BView* view) {
    UpdateRequest merged{view, BRect(), false};
    for (const UpdateRequest& kept : fRequests) {
        // BRect() is not valid, which marks that nothing has been merged yet; the first rectangle
        // is taken as it is, so the empty one adds nothing to the union.
        if (kept.view == view)
            merged.rect = merged.rect.IsValid() ? merged.rect | kept.rect : kept.rect;
    }
    std::erase_if(fRequests, [view](const UpdateRequest& kept) { return kept.view == view; });
    fRequests.push_back(merged);
}

std::vector<UpdateRequest> UpdateRequests::Take() {
    std::lock_guard lock(fMutex);
    // Cleared under the same lock that empties the list, so a request added just afterwards posts
    // a message of its own.
    fPosted = false;
    return std::exchange(fRequests, {});
}

bool UpdateRequests::IsPending() const {
    std::lock_guard lock(fMutex);
    return !fRequests.empty();
}

void UpdateRequests::Forget(const BView* view) {
    std::lock_guard lock(fMutex);
    std::erase_if(fRequests, [view](const UpdateRequest& kept) { return kept.view == view; });
}

} // namespace platform
