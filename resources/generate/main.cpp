// SPDX-License-Identifier: MIT
// moxcel_make_resources <folder>: draws the application's pictures and writes them there as
// PNG files. The same program always draws the same pixels.

#include "platform/translation/Png.h"
#include "resources/generate/AboutPicture.h"
#include "resources/generate/IconPictures.h"

#include <cstdio>
#include <string>

namespace {

// Reports a failure itself, with the full path, so main needs only the result.
bool Write(const std::string& folder, const char* name, const platform::PixelBuffer& pixels) {
    std::string path = folder + "/" + name + ".png";
    if (platform::write_png(path.c_str(), pixels) != B_OK) {
        std::fprintf(stderr, "moxcel_make_resources: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: moxcel_make_resources <folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    bool written = Write(folder, "about_bmap", generate::MakeAboutPicture()) &&
                   Write(folder, "icon1_bmap", generate::MakeChooserIcon({206, 206, 206, 255})) &&
                   Write(folder, "icon2_bmap", generate::MakeChooserIcon({226, 226, 226, 255}));
    for (int32 size : {16, 32, 48, 64, 128, 256}) {
        written = written && Write(folder, ("app_icon_" + std::to_string(size)).c_str(),
                                   generate::MakeAppIcon(size));
    }
    return written ? 0 : 1;
}
