// SPDX-License-Identifier: MIT
#include "platform/translation/Png.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace interface_test {
namespace {

using platform::testing::same_color;

constexpr rgb_color kInk = {20, 40, 160, 255};

// A message handled by one window makes another redraw: Settle() waits for the whole chain.
TEST_F(InterfaceTest, SettleWaitsForWhatTheWindowsCauseEachOther) {
    auto* first = new TestWindow(BRect(100, 100, 149, 149), "first", B_TITLED_WINDOW);
    auto* second = new TestWindow(BRect(200, 100, 249, 149), "second", B_TITLED_WINDOW);
    auto* view = new FilledView(second->Bounds(), kInk);
    second->AddChild(view);
    int hops = 0;
    // The first 19 hops each go back through the first window, which answers with another; the
    // 20th invalidates the view instead, ending the chain.
    second->onMessage = [&](BMessage*) {
        if (++hops < 20)
            first->PostMessage('hop');
        else
            view->Invalidate();
    };
    first->onMessage = [&](BMessage*) { second->PostMessage('hop'); };
    first->Show();
    second->Show();
    ASSERT_TRUE(Settle());
    // The baseline is one update from showing the window, so the chain's single redraw must bring
    // the count to 2.
    ASSERT_EQ(view->updates.size(), 1u);

    first->PostMessage('hop');
    ASSERT_TRUE(Settle());
    EXPECT_EQ(hops, 20);
    EXPECT_EQ(view->updates.size(), 2u);
}

TEST_F(InterfaceTest, AWindowsPixelsSaveAsPng) {
    auto* window = new TestWindow(BRect(100, 100, 139, 129), "saved", B_MODAL_WINDOW_LOOK);
    auto* view = new TestView(window->Bounds());
    view->SetViewColor(kInk);
    view->onDraw = [view](BRect) {
        view->SetHighColor(255, 255, 255);
        // One white pixel in the top left corner of an inked view: a flipped image would fail the
        // pixel checks below.
        view->FillRect(BRect(0, 0, 0, 0));
    };
    window->AddChild(view);
    window->Show();
    ASSERT_TRUE(Settle());

    // The process id keeps test processes running at the same time from sharing a file.
    std::string path = ::testing::TempDir() + "window-" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(display.SaveWindow(window, path.c_str()), B_OK);
    std::optional<platform::PixelBuffer> read = platform::read_png(path.c_str());
    std::remove(path.c_str());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 40) << "the content only, without the frame";
    EXPECT_EQ(read->Height(), 30);
    EXPECT_EQ(read->Pixel(0, 0), 0x00ffffffu);
    EXPECT_TRUE(same_color(platform::unpack_color(read->Pixel(39, 29)), kInk));
}

} // namespace
} // namespace interface_test
