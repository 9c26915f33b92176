// SPDX-License-Identifier: MIT
#pragma once

// The end of a soak: the user quits by one of the ways there are (the board window's close
// box, Ctrl+Q, SIGTERM, or the controls window's close box and then the board window's), at a
// moment chosen at random: at rest, straight after another action, with the primary button
// held on the board, with a large paste just asked for, or after a pause while the simulation
// may run. A button still held is released a moment after the request, as a user lets go, and
// the clipboard's answers still held back come now and then after the request too.
//
// Threads: the soak's driver thread. From the request on, it reaches the windows only through
// the display server, by their native ids: the application may delete them at any moment.

#include "tests/system/soak/RandomUser.h"
#include "tests/system/soak/Session.h"

#include <string>

namespace soak {

class FinalQuit {
public:
    FinalQuit(Session& session, RandomUser& user) : fSession(session), fUser(user) {}

    // Returns how it quit, for the report.
    std::string Begin();

private:
    // All drawn at once, before anything is done, so that the moment's action changes none.
    struct Plan {
        std::string way;
        std::string moment;
        bool keyToBoard;
        int pause;     // ms, for "after a pause"
        int panelGone; // ms between the two close boxes
        int held;      // ms the button stays held after the request
        bool answersAfterRequest;
    };

    Plan Draw();
    // Returns whether the primary button is left held, and where.
    bool ReachMoment(const Plan& plan, BPoint* heldAt);
    void Request(const Plan& plan);

    Session& fSession;
    RandomUser& fUser;
};

} // namespace soak
