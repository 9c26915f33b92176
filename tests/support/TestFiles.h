// SPDX-License-Identifier: MIT
#pragma once

// Helpers for the tests of pictures and files: a temporary folder, whole files, bitmap pixels.

#include "platform/interface/Bitmap.h"
#include "platform/values/GraphicsDefs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

// Shows a colour as "(r, g, b, a)" in GoogleTest's failure messages.
inline void PrintTo(const rgb_color& color, std::ostream* out) {
    *out << '(' << int(color.red) << ", " << int(color.green) << ", " << int(color.blue) << ", "
         << int(color.alpha) << ')';
}

namespace testing_files {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "moxcel-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            fPath = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!fPath.empty())
            std::filesystem::remove_all(fPath, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool IsValid() const { return !fPath.empty(); }
    const std::filesystem::path& Path() const { return fPath; }

private:
    std::filesystem::path fPath;
};

inline std::vector<uint8> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline int32 BitmapWidth(const BBitmap& bitmap) {
    return bitmap.Bounds().IntegerWidth() + 1;
}
inline int32 BitmapHeight(const BBitmap& bitmap) {
    return bitmap.Bounds().IntegerHeight() + 1;
}

inline rgb_color BitmapPixel(const BBitmap& bitmap, int32 x, int32 y) {
    const uint8* pixel =
        static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow() + x * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

} // namespace testing_files
