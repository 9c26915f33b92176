// SPDX-License-Identifier: MIT
#pragma once

// What a window has been asked to redraw and has not drawn yet.
//
// Threads: any thread may add a request (BView::Invalidate()); the window's thread takes them
// all when it draws. A small mutex guards the list and is held only to change it, never while
// waiting for anything, so adding never waits for the window's thread.

#include "platform/values/Rect.h"

#include <mutex>
#include <vector>

class BView;

namespace platform {

struct UpdateRequest {
    // Null for the whole window.
    const BView* view;
    // In the view's coordinates, unless `wholeView`: the view's bounds when it is drawn.
    BRect rect;
    bool wholeView;
};

class UpdateRequests {
public:
    // Adds a request. True when the caller must post the window its update message: the
    // first request since the window last took them.
    bool Add(const UpdateRequest& request);
    // Every request since the last call, oldest first; the next Add() posts again.
    std::vector<UpdateRequest> Take();
    bool IsPending() const;
    // Drops the requests of a view that leaves the window.
    void Forget(const BView* view);

private:
    void Coalesce(const BView* view);

    mutable std::mutex fMutex;
    std::vector<UpdateRequest> fRequests;
    bool fPosted = false;
};

} // namespace platform
