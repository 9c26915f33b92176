#include "tests/system/soak/RandomUser.h"

#include <string>

namespace soak {

namespace {

constexpr int kMostOpenDialogs = 3;

} // namespace

RandomUser::RandomUser(Session& session)
    : fSession(session), fBoard(session), fPanel(session), fDialogs(session), fScroll(session) {
    fActions = {
        {14, [this] { fBoard.Click(); }},
        {10, [this] { fBoard.Drag(); }},
        {3, [this] { fBoard.BothButtons(); }},
        {8, [this] { fPanel.StartStop(); }},
        {4, [this] { fPanel.Speed(); }},
        {4, [this] { fPanel.Zoom(); }},
        {3, [this] { fPanel.Grid(); }},
        {4, [this] { fPanel.Colour(); }},
        {3, [this] { fPanel.RandomPattern(); }},
        {2, [this] { fPanel.KillAll(); }},
        {2, [this] { OpenChooser(); }},
        {3, [this] { fDialogs.Choose(); }},
        {1, [this] { OpenAbout(); }},
        {2, [this] { fDialogs.Thank(); }},
        {4, [this] { fScroll.Scroll(); }},
        {4, [this] { fPanel.Keys(); }},
        {1, [this] { Watch(); }},
    };
    for (const Action& action : fActions)
        fTotalWeight += action.weight;
}

void RandomUser::Act() {
    fSession.NextAction();
    int pick = fSession.Between(0, fTotalWeight - 1);
    for (const Action& action : fActions) {
        if (pick < action.weight) {
            action.act();
            return;
        }
        pick -= action.weight;
    }
}

void RandomUser::OpenChooser() {
    if (fDialogs.OpenChoosers() >= kMostOpenDialogs)
        fDialogs.Choose();
    else
        fPanel.SpecialPatterns();
}

void RandomUser::OpenAbout() {
    if (fDialogs.OpenAboutBoxes() >= kMostOpenDialogs)
        fDialogs.Thank();
    else
        fPanel.About();
}

void RandomUser::Watch() {
    const int milliseconds = fSession.Between(20, 150);
    fSession.Log().Note("watch", std::to_string(milliseconds) + " ms");
    fSession.Pause(milliseconds);
}

} // namespace soak
