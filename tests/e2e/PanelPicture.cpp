// SPDX-License-Identifier: MIT
#include "tests/e2e/PanelPicture.h"

#include <algorithm>

namespace e2e {

namespace {

std::string place(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

std::string frameFaults(const platform::PixelBuffer& screen, platform::IntRect frame,
                        uint32 surrounding) {
    const int middleX = (frame.left + frame.right) / 2, middleY = (frame.top + frame.bottom) / 2;
    struct Probe {
        int x, y, outsideX, outsideY;
    };
    const Probe probes[] = {
        {frame.left, middleY, frame.left - 1, middleY},
        {frame.right, middleY, frame.right + 1, middleY},
        {middleX, frame.top, middleX, frame.top - 1},
        {middleX, frame.bottom, middleX, frame.bottom + 1},
    };
    std::string faults;
    for (const Probe& p : probes) {
        // The mask drops the top byte of the pixel, so `surrounding` has to be a plain 0xRRGGBB
        // value; with a top byte set it would equal no pixel.
        if ((screen.Pixel(p.x, p.y) & 0xffffff) == surrounding)
            faults += " edge " + place(p.x, p.y) + " not drawn;";
        if ((screen.Pixel(p.outsideX, p.outsideY) & 0xffffff) != surrounding)
            faults += " " + place(p.outsideX, p.outsideY) + " outside painted;";
    }
    return faults;
}

int darkPixels(const platform::PixelBuffer& screen, platform::IntRect area) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            uint32 p = screen.Pixel(x, y);
            // A pixel is as bright as its strongest channel, so pure blue (255) is not dark;
            // 0x6d6d6d (109) counts and 0x6e6e6e (110) does not.
            int brightest = std::max({(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff});
            if (brightest < 110)
                ++count;
        }
    }
    return count;
}

} // namespace e2e
