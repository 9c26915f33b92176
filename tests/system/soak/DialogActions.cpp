// SPDX-License-Identifier: MIT
#include "tests/system/soak/DialogActions.h"

#include "tests/system/soak/Describe.h"

#include <string>

namespace soak {

namespace {

// The chooser's rows are 40 high, each with its button at (235, 4, 295, 34); row 0 holds
// "Cancel". The about box's button is at (395, 265, 560, 285).
constexpr float kRowHeight = 40;
const BRect kRowButton(235, 4, 295, 34);
const BRect kThanksButton(395, 265, 560, 285);

} // namespace

std::vector<platform::HeadlessServer::WindowInfo> DialogActions::Open(const char* title) {
    std::vector<platform::HeadlessServer::WindowInfo> found;
    for (const auto& window : fSession.Display().Server().Windows()) {
        if (window.title == title)
            found.push_back(window);
    }
    return found;
}

// On false `contentOrigin` is left unset, so the callers return before they use it.
bool DialogActions::RaiseOne(const char* title, BPoint* contentOrigin) {
    const auto windows = Open(title);
    if (windows.empty())
        return false;
    const auto& window = windows[size_t(fSession.Between(0, int(windows.size()) - 1))];
    *contentOrigin = platform::testing::HeadlessDisplay::ContentOrigin(window);
    // It may be closing already; the click then lands on whatever is below.
    fSession.Display().Server().Raise(window.id);
    return true;
}

void DialogActions::Choose() {
    BPoint origin;
    if (!RaiseOne(kChooserTitle, &origin))
        return;
    const int row = fSession.Between(0, 9);
    // Rows are equal in height, so row 3 has its button 3 * 40 + 4 = 124 below the content's top,
    // down to 154.
    BRect button = kRowButton.OffsetByCopy(origin.x, origin.y + kRowHeight * float(row));
    // The inset of 2 keeps the point off the button's very edge.
    const BPoint where = fSession.PointIn(button.InsetByCopy(2, 2));
    fSession.Log().Note(row == 0 ? "chooser cancel" : "chooser choose",
                        (row == 0 ? std::string() : "row " + std::to_string(row) + " ") +
                            describe(where));
    fSession.Display().Click(where);
}

void DialogActions::Thank() {
    BPoint origin;
    if (!RaiseOne(kAboutTitle, &origin))
        return;
    const BPoint where =
        fSession.PointIn(kThanksButton.OffsetByCopy(origin.x, origin.y).InsetByCopy(2, 2));
    fSession.Log().Note("about thanks", describe(where));
    fSession.Display().Click(where);
}

} // namespace soak
