// SPDX-License-Identifier: MIT
#pragma once

// What the about box tests share: opening a box from the panel and reading its pixels.

#include "platform/interface/Button.h"
#include "tests/system/MoxcelTest.h"

#include <functional>
#include <optional>

namespace system_test {

inline constexpr const char* kAboutTitle = "About Moxcel";
inline constexpr rgb_color kAboutGrey = {170, 170, 170, 255};
// In the box's own coordinates, with both edges counted: 166 x 21 pixels are left out of the
// comparison.
inline const BRect kAboutButtonFrame(395, 265, 560, 285);

class AboutBoxTest : public MoxcelTest {
protected:
    BMessenger OpenAbout() { return OpenWindowWith(app->aboutButton, kAboutTitle); }

    std::optional<platform::PixelBuffer> PixelsOf(const BMessenger& about) {
        BWindow* window = LockWindow(about);
        // A box that cannot be locked gives nullopt, which the caller has to test for before it
        // reads pixels.
        if (window == nullptr)
            return std::nullopt;
        std::optional<platform::PixelBuffer> pixels = display.WindowPixels(window);
        window->Unlock();
        return pixels;
    }

    // Every pixel outside the button is what `expected` gives for it.
    static void ExpectEverywhereButTheButton(const platform::PixelBuffer& pixels,
                                             const std::function<rgb_color(int, int)>& expected) {
        // Five mismatches end both loops; a wholly wrong picture would otherwise add a failure for
        // nearly each of its pixels.
        int mismatches = 0;
        for (int y = 0; y < pixels.Height() && mismatches < 5; ++y) {
            for (int x = 0; x < pixels.Width() && mismatches < 5; ++x) {
                if (kAboutButtonFrame.Contains(BPoint(float(x), float(y))))
                    continue;
                const rgb_color actual = platform::unpack_color(pixels.Pixel(x, y));
                if (!same_color(actual, expected(x, y))) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " is " << int(actual.red) << ","
                                  << int(actual.green) << "," << int(actual.blue);
                    ++mismatches;
                }
            }
        }
    }
};

} // namespace system_test
