// SPDX-License-Identifier: MIT
#pragma once

// A window shown at one device scale and then at another on the same headless display, for
// the tests that compare the two pictures. The scale changes only while no window is open, so
// each picture's window is closed before the next is taken.

#include "tests/platform/interface/InterfaceTest.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace interface_test {

struct ViewCase {
    std::string name;
    window_look look;
    // The window's size, edges included as in a frame.
    float width;
    float height;
    // Adds the case's views to the window, before it is shown.
    std::function<void(BWindow*)> build;
};

inline void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class ScaledPictures : public InterfaceTest {
protected:
    // The case's window at (40, 40) as the screen shows it at that scale, its border included.
    platform::PixelBuffer Picture(const ViewCase& c, int32 scale) {
        if (!display.Server().SetScale(scale)) {
            ADD_FAILURE() << "the scale cannot change: a window is still open";
            return {};
        }
        auto* window = new BWindow(BRect(40, 40, 40 + c.width, 40 + c.height), "scaled", c.look,
                                   B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
        c.build(window);
        window->Show();
        EXPECT_TRUE(Settle());
        std::optional<platform::PixelBuffer> pixels =
            display.Server().WindowPixels(window->NativeWindow());
        window->Lock();
        window->Quit();
        EXPECT_TRUE(platform::testing::HeadlessDisplay::WaitUntil(
            [this] { return display.Server().Windows().empty(); }));
        EXPECT_TRUE(pixels.has_value());
        return pixels ? std::move(*pixels) : platform::PixelBuffer();
    }
};

} // namespace interface_test
