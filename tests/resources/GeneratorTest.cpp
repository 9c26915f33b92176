// SPDX-License-Identifier: MIT
// The generator, run afresh, draws exactly the pictures that are committed. (Pixels are
// compared, not bytes: the compressed bytes may change with the compression library.)

#include "platform/translation/Png.h"
#include "tests/support/TestFiles.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

using testing_files::BitmapHeight;
using testing_files::BitmapWidth;
using testing_files::ReadBytes;
using testing_files::TemporaryFolder;

// A file that cannot be opened reads as no bytes, and decode_png gives null for those, so a
// missing picture shows up as null here.
std::unique_ptr<BBitmap> Decode(const std::filesystem::path& path) {
    std::vector<uint8> bytes = ReadBytes(path);
    return platform::decode_png(bytes.data(), bytes.size());
}

TEST(Generator, ReproducesTheCommittedPictures) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::string command =
        std::string("'") + MOXCEL_GENERATOR + "' '" + folder.Path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const char* name : {"about_bmap", "icon1_bmap", "icon2_bmap", "app_icon_16", "app_icon_32",
                             "app_icon_48", "app_icon_64", "app_icon_128", "app_icon_256"}) {
        SCOPED_TRACE(name);
        std::string file = std::string(name) + ".png";
        std::unique_ptr<BBitmap> made = Decode(folder.Path() / file);
        std::unique_ptr<BBitmap> committed =
            Decode(std::filesystem::path(MOXCEL_RESOURCE_FOLDER) / file);
        ASSERT_NE(made, nullptr);
        ASSERT_NE(committed, nullptr);
        ASSERT_EQ(BitmapWidth(*made), BitmapWidth(*committed));
        ASSERT_EQ(BitmapHeight(*made), BitmapHeight(*committed));
        const uint8* madeBits = static_cast<const uint8*>(made->Bits());
        const uint8* committedBits = static_cast<const uint8*>(committed->Bits());
        for (int32 i = 0; i < made->BitsLength(); ++i) {
            ASSERT_EQ(madeBits[i], committedBits[i])
                << "pixel " << i / 4 % BitmapWidth(*made) << ", " << i / 4 / BitmapWidth(*made)
                << ", channel " << i % 4;
        }
    }
}

TEST(Generator, FailsWithoutAFolderToWriteTo) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // This folder is never created by the test, and the generator has to fail rather than make it.
    std::string missing = (folder.Path() / "missing").string();
    // Complaints are expected from these runs and would only clutter the test's output.
    std::string quiet = " 2>/dev/null";
    EXPECT_NE(std::system((std::string("'") + MOXCEL_GENERATOR + "'" + quiet).c_str()), 0);
    EXPECT_NE(
        std::system((std::string("'") + MOXCEL_GENERATOR + "' '" + missing + "'" + quiet).c_str()),
        0);
}

} // namespace
