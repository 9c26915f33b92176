// SPDX-License-Identifier: MIT
#include "platform/translation/Png.h"

#include "tests/support/TestFiles.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

using testing_files::BitmapPixel;
using testing_files::TemporaryFolder;

// Every value of each channel appears, in a width that is not a multiple of anything handy,
// so a wrong row length or a swapped channel shows.
platform::PixelBuffer MakeFixture(int32 width = 17, int32 height = 16) {
    platform::PixelBuffer pixels(width, height);
    for (int32 y = 0; y < height; ++y) {
        for (int32 x = 0; x < width; ++x) {
            // At the default size i runs from 0 to 271, so the casts wrap: pixel 256 has red 0
            // again, and blue, stepping by the odd number 7, still passes through all 256 values.
            // A 9 by 7 picture covers only part of the range.
            int32 i = y * width + x;
            pixels.SetPixel(
                x, y, platform::pack_color(make_color(uint8(i), uint8(255 - i), uint8(i * 7))));
        }
    }
    return pixels;
}

void ExpectSamePixels(const platform::PixelBuffer& actual, const platform::PixelBuffer& expected) {
    // The sizes must match first, since the loops read both buffers over the expected size. A
    // failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (int32 y = 0; y < expected.Height(); ++y) {
        for (int32 x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << ", " << y;
    }
}

uint32 ReadBigEndian(const std::vector<uint8>& bytes, size_t at) {
    return uint32(bytes[at]) << 24 | uint32(bytes[at + 1]) << 16 | uint32(bytes[at + 2]) << 8 |
           uint32(bytes[at + 3]);
}

void WriteBigEndian(std::vector<uint8>& bytes, size_t at, uint32 value) {
    for (int shift = 24, i = 0; shift >= 0; shift -= 8, ++i)
        bytes[at + size_t(i)] = uint8(value >> shift);
}

uint32 Crc32(const uint8* data, size_t size) {
    uint32 crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Each step shifts out the low bit; 0u - 1u is all ones and 0u - 0u is zero, so the
        // polynomial is applied only when that bit was set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

constexpr size_t kSignatureSize = 8;
constexpr size_t kIhdrData = kSignatureSize + 8; // the IHDR chunk's data: width, height, ...

// Changes a field of the header and mends its checksum, so that only the change is wrong.
std::vector<uint8> WithHeaderField(std::vector<uint8> png, size_t offset, uint32 value) {
    WriteBigEndian(png, kIhdrData + offset, value);
    // The checksum sits right after the 13 data bytes, at 16 + 13 = 29, and covers the 4 type
    // bytes as well, so it is computed over 17 bytes from offset 12.
    WriteBigEndian(png, kIhdrData + 13, Crc32(&png[kIhdrData - 4], 13 + 4));
    return png;
}

// Where the last image data chunk ends, checksum included.
size_t EndOfImageData(const std::vector<uint8>& png) {
    size_t end = 0;
    for (size_t at = kSignatureSize; at + 8 <= png.size();) {
        // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, so one with 13 data
        // bytes moves on by 25.
        size_t next = at + 12 + ReadBigEndian(png, at);
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            end = next;
        at = next;
    }
    return end;
}

TEST(Png, FileRoundTripsExactly) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::string path = (folder.Path() / "picture.png").string();
    platform::PixelBuffer fixture = MakeFixture();

    ASSERT_EQ(platform::write_png(path.c_str(), fixture), B_OK);
    std::optional<platform::PixelBuffer> read = platform::read_png(path.c_str());
    ASSERT_TRUE(read.has_value());
    ExpectSamePixels(*read, fixture);
}

TEST(Png, EncodesOpaqueEightBitRgbaWhateverTheUnusedByte) {
    platform::PixelBuffer fixture = MakeFixture();
    // A top byte of 0xff must change nothing: the pixel still has to decode to what unpack_color
    // reads from it.
    fixture.SetPixel(3, 2, 0xff123456u);

    std::vector<uint8> png = platform::encode_png(fixture);
    ASSERT_GT(png.size(), kIhdrData + 13);
    EXPECT_EQ(png[kIhdrData + 8], 8) << "bit depth";
    EXPECT_EQ(png[kIhdrData + 9], 6) << "colour type: RGB with alpha";

    std::unique_ptr<BBitmap> bitmap = platform::decode_png(png.data(), png.size());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->ColorSpace(), B_RGBA32);
    for (int32 y = 0; y < fixture.Height(); ++y) {
        for (int32 x = 0; x < fixture.Width(); ++x) {
            rgb_color expected = platform::unpack_color(fixture.Pixel(x, y));
            ASSERT_EQ(BitmapPixel(*bitmap, x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST(Png, WriteReportsWhatItCannotDo) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::string inMissingFolder = (folder.Path() / "missing" / "picture.png").string();
    std::string fine = (folder.Path() / "picture.png").string();

    EXPECT_EQ(platform::write_png(inMissingFolder.c_str(), MakeFixture()), B_ERROR);
    EXPECT_EQ(platform::write_png(fine.c_str(), platform::PixelBuffer()), B_BAD_VALUE);
    EXPECT_FALSE(std::filesystem::exists(fine));
    EXPECT_TRUE(platform::encode_png(platform::PixelBuffer()).empty());
}

TEST(Png, ReadGivesNothingForMissingOrForeignFiles) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::string text = (folder.Path() / "notes.png").string();
    { std::ofstream(text) << "not a picture at all\n"; }
    EXPECT_FALSE(platform::read_png((folder.Path() / "absent.png").string().c_str()));
    EXPECT_FALSE(platform::read_png(text.c_str()));
    EXPECT_FALSE(platform::read_png(folder.Path().string().c_str())) << "a folder";
}

struct BadData {
    const char* what;
    std::vector<uint8> bytes;
};

std::vector<BadData> BadDataCases() {
    std::vector<uint8> good = platform::encode_png(MakeFixture());
    std::vector<uint8> signature(good.begin(), good.begin() + kSignatureSize);
    std::vector<uint8> signatureAndJunk = signature;
    for (int i = 0; i < 64; ++i)
        signatureAndJunk.push_back(uint8(i * 73 + 5));
    std::vector<uint8> brokenImageData = good;
    // The 4 bytes before the end are the checksum, so end - 6 is the second-last data byte; the
    // stored checksum stays and no longer matches.
    brokenImageData[EndOfImageData(good) - 6] ^= 0x5a; // inside the last IDAT's data

    return {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}},
        {"signature_only", signature},
        {"signature_and_junk", signatureAndJunk},
        {"image_data_checksum_wrong", brokenImageData},
        {"zero_width", WithHeaderField(good, 0, 0)},
        {"claims_100000_by_100000", WithHeaderField(WithHeaderField(good, 0, 100000), 4, 100000)},
        {"width_beyond_the_format", WithHeaderField(good, 0, 0x80000000u)},
    };
}

TEST(Png, DecodeGivesNullForBadData) {
    EXPECT_EQ(platform::decode_png(nullptr, 0), nullptr);
    for (const BadData& bad : BadDataCases()) {
        EXPECT_EQ(platform::decode_png(bad.bytes.data(), bad.bytes.size()), nullptr) << bad.what;
    }
}

// Cut anywhere before the last pixel is in, the data gives null; after that (only the end
// marker missing) it gives the whole picture. Never anything in between.
TEST(Png, DecodeOfEveryTruncationIsNullOrTheWholePicture) {
    platform::PixelBuffer fixture = MakeFixture(9, 7);
    std::vector<uint8> png = platform::encode_png(fixture);
    size_t pixelsComplete = EndOfImageData(png);
    // EndOfImageData gives 0 when it finds no IDAT, and the loop below would then demand null for
    // no length at all.
    ASSERT_GT(pixelsComplete, kIhdrData);

    // The lengths run from 0 to one byte short of the full data. A cut inside the last IDAT's
    // checksum still counts as incomplete and must give null.
    for (size_t length = 0; length < png.size(); ++length) {
        std::vector<uint8> cut(png.begin(), png.begin() + std::ptrdiff_t(length));
        std::unique_ptr<BBitmap> bitmap = platform::decode_png(cut.data(), cut.size());
        if (length < pixelsComplete) {
            ASSERT_EQ(bitmap, nullptr) << "cut to " << length << " bytes";
            continue;
        }
        // With only bytes after the image data cut, null is accepted as well, but a bitmap that
        // does come must match in every pixel.
        if (bitmap == nullptr)
            continue;
        for (int32 y = 0; y < fixture.Height(); ++y) {
            for (int32 x = 0; x < fixture.Width(); ++x)
                ASSERT_EQ(BitmapPixel(*bitmap, x, y), platform::unpack_color(fixture.Pixel(x, y)));
        }
    }
}

TEST(Png, DecodeRefusesPicturesOverThePixelLimit) {
    std::vector<uint8> png = platform::encode_png(MakeFixture(8, 8));
    // 8 by 8 is 64 pixels, so a limit of 63 refuses the picture and 64 lets it through: the limit
    // itself is allowed.
    EXPECT_EQ(platform::decode_png(png.data(), png.size(), 63), nullptr);
    EXPECT_NE(platform::decode_png(png.data(), png.size(), 64), nullptr);
}

} // namespace
