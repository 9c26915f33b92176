// SPDX-License-Identifier: MIT
#pragma once

// Screenshots of the whole X screen, taken with ImageMagick's import and read back with the
// platform's PNG reader. Each is kept in one folder as a numbered PNG file named after what it
// shows; a label taken again (a poll) overwrites its own file. The test's thread only.

#include "platform/render/PixelBuffer.h"

#include <map>
#include <optional>
#include <string>

namespace e2e {

class ScreenCamera {
public:
    explicit ScreenCamera(std::string folder) : fFolder(std::move(folder)) {}

    // The screen's pixels, or nothing when import fails or its file does not decode.
    std::optional<platform::PixelBuffer> Take(const std::string& label);
    // The file that the last shot under `label` went to.
    std::string PathOf(const std::string& label);

private:
    std::string fFolder;
    std::map<std::string, int> fNumbers;
};

} // namespace e2e
