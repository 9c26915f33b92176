// SPDX-License-Identifier: MIT
#include "tests/system/soak/RandomUser.h"

#include <cstdlib>
#include <string>

namespace soak {

namespace {

constexpr int kMostOpenDialogs = 3;

} // namespace

RandomUser::RandomUser(Session& session, OutputLines& output)
    : fSession(session), fBoard(session), fPanel(session), fDialogs(session),
      fPatterns(session, output), fScroll(session), fHistory(session, output),
      fFiles(session, output, session.Directory() + "/home") {
    // The file panels start in the home folder: the soak's own.
    setenv("HOME", (session.Directory() + "/home").c_str(), 1);
    // Kill All is by far the slowest action (it erases 251 001 keys from each board), so it
    // comes seldom.
    fActions = {
        {28, [this] { fBoard.Click(); }},
        {20, [this] { fBoard.Drag(); }},
        {6, [this] { fBoard.BothButtons(); }},
        {16, [this] { fPanel.StartStop(); }},
        {8, [this] { fPanel.Speed(); }},
        {8, [this] { fPanel.Zoom(); }},
        {6, [this] { fPanel.Grid(); }},
        {8, [this] { fPanel.Colour(); }},
        {6, [this] { fPanel.RandomPattern(); }},
        {1, [this] { fPanel.KillAll(); }},
        {4, [this] { OpenChooser(); }},
        {6, [this] { fDialogs.Choose(); }},
        {2, [this] { OpenAbout(); }},
        {4, [this] { fDialogs.Thank(); }},
        {8, [this] { fScroll.Scroll(); }},
        {3, [this] { fScroll.Wheel(); }},
        {3, [this] { fScroll.Keys(); }},
        {5, [this] { fPanel.Keys(); }},
        {4, [this] { fPanel.SimulationKeys(); }},
        {6, [this] { fPatterns.Paste(); }},
        {2, [this] { fPatterns.AnswerHeld(); }},
        {3, [this] { fPatterns.Copy(); }},
        {5, [this] { fPatterns.Drop(); }},
        {3, [this] { fPatterns.CloseAlert(); }},
        {5, [this] { fHistory.UndoAndRedo(); }},
        {2, [this] { fHistory.Reset(); }},
        {2, [this] { fHistory.Delete(); }},
        {2, [this] { fFiles.Save(); }},
        {2, [this] { fFiles.Open(); }},
        {1, [this] { Watch(); }},
    };
    for (const Action& action : fActions)
        fTotalWeight += action.weight;
}

void RandomUser::Act() {
    fSession.NextAction();
    int pick = fSession.Between(0, fTotalWeight - 1);
    // Each entry covers as many numbers as its weight. A pick of 50 passes Click (28, leaving 22)
    // and Drag (20, leaving 2) and lands in BothButtons, as 2 < 6. Since the pick is below the
    // total, some entry takes it.
    for (const Action& action : fActions) {
        if (pick < action.weight) {
            action.act();
            return;
        }
        pick -= action.weight;
    }
}

// At three open choosers the turn goes to one of those already there, so the weight is still spent
// on an action.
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
