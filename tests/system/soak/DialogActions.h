// SPDX-License-Identifier: MIT
#pragma once

// The user in the pattern choosers and about boxes that are open: one of them is brought to
// the front, as the desktop's window list would, and its button is clicked: a row's "Choose"
// or "Cancel" in a chooser, "Thanks" in an about box.
//
// Threads: the soak's driver thread; see Session.

#include "platform/server/headless/HeadlessServer.h"
#include "tests/system/soak/Session.h"

#include <vector>

namespace soak {

class DialogActions {
public:
    explicit DialogActions(Session& session) : fSession(session) {}

    int OpenChoosers() { return int(Open(kChooserTitle).size()); }
    int OpenAboutBoxes() { return int(Open(kAboutTitle).size()); }

    // Nothing when no chooser is open.
    void Choose();
    // Nothing when no about box is open.
    void Thank();

private:
    static constexpr const char* kChooserTitle = "Moxcel Pattern Select";
    static constexpr const char* kAboutTitle = "About Moxcel";

    std::vector<platform::HeadlessServer::WindowInfo> Open(const char* title);
    // Raises one of the windows with that title; the screen point of its content's left-top.
    bool RaiseOne(const char* title, BPoint* contentOrigin);

    Session& fSession;
};

} // namespace soak
