// SPDX-License-Identifier: MIT
// The desktop's file chooser through a fake portal on a session bus of the test's own: the
// calls of OpenFile and SaveFile with their filters, folder, name and parent window, the
// answers (a file, a cancel), a portal that never answers, a bus without a portal, no bus at
// all, and a bus that goes away while a chooser is open.

#include "platform/desktop/DesktopFileChooser.h"

#include "platform/app/Looper.h"
#include "platform/interface/Window.h"
#include "platform/testing/HeadlessDisplay.h"
#include "tests/platform/interface/ApplicationOnXvfb.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/Watchdog.h"

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

namespace {

using platform::DesktopFileChooser;
using platform::FileChooserRequest;

constexpr uint32 kChosen = 'chsn';

// Keeps the answers it gets and lets the test wait for the next one.
class Answers : public BLooper {
public:
    Answers() : BLooper("answers") {}

    void MessageReceived(BMessage* message) override {
        std::lock_guard lock(fMutex);
        fAnswers.push_back(*message);
        fChanged.notify_all();
    }

    // The answer number `index` (from 0), waiting for it up to 20 s.
    std::optional<BMessage> Wait(size_t index = 0) {
        std::unique_lock lock(fMutex);
        if (!fChanged.wait_for(lock, std::chrono::seconds(20),
                               [&] { return fAnswers.size() > index; }))
            return std::nullopt;
        return fAnswers[index];
    }

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    std::vector<BMessage> fAnswers;
};

FileChooserRequest patternRequest(bool save) {
    FileChooserRequest request;
    request.save = save;
    request.title = save ? "Save the pattern" : "Open a pattern";
    request.folder = "/tmp/patterns here";
    request.name = save ? "pattern.rle" : "";
    request.filters = {{"Pattern files", {"*.rle", "*.cells", "*.lif", "*.life", "*.txt"}},
                       {"All files", {"*"}}};
    return request;
}

// The request's handle token, "moxcel" and a number, as the call names it.
std::string tokenOf(const std::string& call) {
    const std::string key = "handle_token=";
    const std::size_t start = call.find(key);
    if (start == std::string::npos)
        return "";
    const std::size_t end = call.find(' ', start);
    return call.substr(start + key.size(), end - start - key.size());
}

// The call with its token's number as '#': the numbers go on across the process's requests.
std::string withoutToken(const std::string& call) {
    const std::string token = tokenOf(call);
    std::string result = call;
    if (token.rfind("moxcel", 0) == 0)
        result.replace(result.find(token), token.size(), "moxcel#");
    return result;
}

const char* kFilters = " filters=Pattern files:*.rle,*.cells,*.lif,*.life,*.txt;All files:*"
                       " current_filter=Pattern files:*.rle,*.cells,*.lif,*.life,*.txt";

class DesktopFileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        answers = new Answers;
        answers->Run();
    }
    void TearDown() override {
        answers->Lock();
        answers->Quit();
    }

    void StartBus(bool withPortal = true) {
        bus = std::make_unique<test_support::PrivateBus>(withPortal ? FAKE_PORTAL : "");
        ASSERT_TRUE(bus->IsValid()) << bus->Problem();
        DesktopFileChooser::UseBus(bus->Address());
    }

    void Ask(const FileChooserRequest& request) {
        BMessage reply(kChosen);
        reply.AddString("kept", "as asked");
        DesktopFileChooser::Ask(request, reply, BMessenger(answers));
    }

    Watchdog watchdog{60};
    std::unique_ptr<test_support::PrivateBus> bus;
    Answers* answers = nullptr;
};

TEST_F(DesktopFileChooserTest, OpenFileWithItsFiltersAndFolderGivesTheChosenFile) {
    StartBus();
    bus->SetAnswer("choose /tmp/patterns here/gun 100%.rle");
    Ask(patternRequest(false));
    std::optional<BMessage> answer = answers->Wait();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->what, kChosen);
    EXPECT_STREQ(answer->GetString("kept", ""), "as asked");
    EXPECT_EQ(answer->GetInt32("status", 0), B_OK);
    EXPECT_STREQ(answer->GetString("path", ""), "/tmp/patterns here/gun 100%.rle");
    ASSERT_EQ(bus->Calls().size(), 1u);
    EXPECT_EQ(withoutToken(bus->Calls()[0]), std::string("OpenFile parent= title=Open a pattern "
                                                         "handle_token=moxcel# modal=true") +
                                                 kFilters +
                                                 " current_folder=/tmp/patterns here\\0");
}

TEST_F(DesktopFileChooserTest, SaveFileProposesTheNameAndACancelGivesNothing) {
    StartBus();
    bus->SetAnswer("cancel");
    Ask(patternRequest(true));
    std::optional<BMessage> answer = answers->Wait();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetInt32("status", 0), B_CANCELED);
    EXPECT_FALSE(answer->HasString("path"));
    ASSERT_EQ(bus->Calls().size(), 1u);
    EXPECT_EQ(withoutToken(bus->Calls()[0]),
              std::string("SaveFile parent= title=Save the pattern "
                          "handle_token=moxcel# modal=true") +
                  kFilters + " current_folder=/tmp/patterns here\\0 current_name=pattern.rle");

    // The next request has a token of its own and is answered on its own.
    bus->SetAnswer("choose /tmp/b.rle");
    Ask(patternRequest(true));
    answer = answers->Wait(1);
    ASSERT_TRUE(answer);
    EXPECT_STREQ(answer->GetString("path", ""), "/tmp/b.rle");
    ASSERT_EQ(bus->Calls().size(), 2u);
    EXPECT_NE(tokenOf(bus->Calls()[0]), tokenOf(bus->Calls()[1]));
}

TEST_F(DesktopFileChooserTest, APortalThatNeverAnswersIsGivenUpAndItsDialogClosed) {
    StartBus();
    bus->SetAnswer("never");
    DesktopFileChooser::SetAnswerBound(std::chrono::milliseconds(300));
    Ask(patternRequest(false));
    std::optional<BMessage> answer = answers->Wait();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetInt32("status", 0), B_TIMED_OUT);
    // The Close call was sent before the answer was posted.
    ASSERT_TRUE(
        platform::testing::HeadlessDisplay::WaitUntil([&] { return bus->Calls().size() == 2; }));
    const std::string close = bus->Calls()[1];
    const std::string prefix = "Close /org/freedesktop/portal/desktop/request/";
    const std::string suffix = "/" + tokenOf(bus->Calls()[0]);
    EXPECT_EQ(close.rfind(prefix, 0), 0u) << close;
    ASSERT_GT(close.size(), prefix.size() + suffix.size()) << close;
    EXPECT_EQ(close.substr(close.size() - suffix.size()), suffix) << close;
}

TEST_F(DesktopFileChooserTest, WithoutAPortalOrABusTheAnswerSaysSo) {
    StartBus(false);
    Ask(patternRequest(false));
    std::optional<BMessage> answer = answers->Wait();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetInt32("status", 0), B_NAME_NOT_FOUND);

    // A bus address that leads nowhere, and no bus at all.
    DesktopFileChooser::UseBus("unix:path=/nonexistent/bus");
    bus.reset();
    Ask(patternRequest(true));
    answer = answers->Wait(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetInt32("status", 0), B_NAME_NOT_FOUND);
    DesktopFileChooser::UseBus("");
    Ask(patternRequest(true));
    answer = answers->Wait(2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetInt32("status", 0), B_NAME_NOT_FOUND);
}

TEST_F(DesktopFileChooserTest, ABusThatGoesWhileAChooserIsOpenEndsTheRequest) {
    StartBus();
    bus->SetAnswer("never");
    Ask(patternRequest(false));
    ASSERT_TRUE(
        platform::testing::HeadlessDisplay::WaitUntil([&] { return bus->Calls().size() == 1; }));
    bus.reset();
    std::optional<BMessage> answer = answers->Wait();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetInt32("status", 0), B_NAME_NOT_FOUND);
}

// The parent window is named as other programs of the desktop know it: on X, by its id.
class DesktopFileChooserOnXvfbTest : public interface_test::ApplicationOnXvfb {};

TEST_F(DesktopFileChooserOnXvfbTest, TheParentWindowIsNamedByItsXId) {
    StartApplication();
    if (HasFatalFailure() || IsSkipped())
        return;
    test_support::PrivateBus bus(FAKE_PORTAL);
    ASSERT_TRUE(bus.IsValid()) << bus.Problem();
    DesktopFileChooser::UseBus(bus.Address());
    bus.SetAnswer("cancel");
    auto* window = new BWindow(BRect(100, 100, 300, 300), "parent", B_TITLED_WINDOW, 0);
    window->Show();
    ASSERT_TRUE(Settle());
    auto* answers = new Answers;
    answers->Run();
    FileChooserRequest request = patternRequest(false);
    request.parent = window->NativeWindow();
    DesktopFileChooser::Ask(request, BMessage(kChosen), BMessenger(answers));
    ASSERT_TRUE(answers->Wait());
    ASSERT_EQ(bus.Calls().size(), 1u);
    const std::string call = bus.Calls()[0];
    const std::size_t parent = call.find("parent=x11:");
    ASSERT_NE(parent, std::string::npos) << call;
    char* end = nullptr;
    const unsigned long id = std::strtoul(call.c_str() + parent + 11, &end, 16);
    EXPECT_NE(id, 0u) << call;
    EXPECT_EQ(*end, ' ') << call;
    answers->Lock();
    answers->Quit();
}

} // namespace
