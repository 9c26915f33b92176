// SPDX-License-Identifier: MIT
#pragma once

// The user on the board window's scroll bars: an arrow clicked a few times, a click in the
// track, or the thumb (found on the screen, where the user sees it) dragged, often back home;
// the wheel turned over the board; and the board window's scrolling keys.
//
// Threads: the soak's driver thread; see Session.

#include "tests/system/soak/Session.h"

#include <optional>

namespace soak {

class ScrollActions {
public:
    explicit ScrollActions(Session& session) : fSession(session) {}

    void Scroll();
    void Wheel();
    void Keys();

private:
    void ClickArrow(const BRect& bar, bool vertical);
    void ClickTrack(const BRect& bar, bool vertical);
    void DragThumb(const BRect& bar, bool vertical);
    // The thumb's middle on the screen; none if nothing on the bar looks like it.
    std::optional<BPoint> FindThumb(const BRect& bar, bool vertical);

    Session& fSession;
};

} // namespace soak
