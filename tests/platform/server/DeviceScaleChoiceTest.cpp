// SPDX-License-Identifier: MIT
#include "platform/server/DeviceScaleChoice.h"

#include <string>

#include <gtest/gtest.h>

namespace platform {
namespace {

struct ScaleCase {
    const char* name;
    const char* moxcelScale;
    const char* gdkScale;
    // Null: no Xft.dpi among the resources.
    const char* xftDpi;
    int32 scale;
    const char* error;
    // Whether the resources are read at all.
    bool asksForDpi;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kMoxcelScaleError = "MOXCEL_SCALE must be a whole number from 1 to 4 (got '";

const ScaleCase kCases[] = {
    {"nothing set", nullptr, nullptr, nullptr, 1, "", true},
    {"our variable first", "3", "2", "192", 3, "", false},
    {"our variable at its bounds", "4", nullptr, nullptr, 4, "", false},
    {"our variable at one", "1", "2", "288", 1, "", false},
    {"our variable out of range", "5", "2", nullptr, 1, "5", false},
    {"our variable zero", "0", nullptr, nullptr, 1, "0", false},
    {"our variable not whole", "1.5", nullptr, nullptr, 1, "1.5", false},
    {"our variable negative", "-2", nullptr, nullptr, 1, "-2", false},
    {"our variable with a space", "2 ", nullptr, nullptr, 1, "2 ", false},
    {"our variable a word", "two", nullptr, nullptr, 1, "two", false},
    {"our variable empty counts as unset", "", "2", nullptr, 2, "", false},
    {"GDK's variable next", nullptr, "2", "96", 2, "", false},
    {"GDK's variable out of range passed over", nullptr, "8", "192", 2, "", true},
    {"GDK's variable not whole passed over", nullptr, "1.5", nullptr, 1, "", true},
    {"GDK's variable empty passed over", nullptr, "", "288", 3, "", true},
    {"96 dpi", nullptr, nullptr, "96", 1, "", true},
    {"120 dpi rounds down", nullptr, nullptr, "120", 1, "", true},
    {"144 dpi: a half rounds up", nullptr, nullptr, "144", 2, "", true},
    {"143.9 dpi rounds down", nullptr, nullptr, "143.9", 1, "", true},
    {"192 dpi", nullptr, nullptr, "192", 2, "", true},
    {"288 dpi", nullptr, nullptr, "288", 3, "", true},
    {"a small dpi gives at least 1", nullptr, nullptr, "30", 1, "", true},
    {"a huge dpi gives at most 4", nullptr, nullptr, "1000", 4, "", true},
    {"a dpi that is no number passed over", nullptr, nullptr, "lots", 1, "", true},
    {"a negative dpi passed over", nullptr, nullptr, "-192", 1, "", true},
};

class DeviceScaleChoiceTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DeviceScaleChoiceTest, TakesTheFirstSourceThatIsSet) {
    const ScaleCase& c = GetParam();
    int asked = 0;
    DeviceScaleSources sources;
    sources.moxcelScale = c.moxcelScale;
    sources.gdkScale = c.gdkScale;
    sources.xftDpi = [&]() -> std::optional<std::string> {
        ++asked;
        if (c.xftDpi == nullptr)
            return std::nullopt;
        return std::string(c.xftDpi);
    };
    const DeviceScaleChoice choice = choose_device_scale(sources);
    EXPECT_EQ(choice.scale, c.scale);
    const std::string error =
        *c.error == '\0' ? "" : kMoxcelScaleError + std::string(c.error) + "')";
    EXPECT_EQ(choice.error, error);
    EXPECT_EQ(asked, c.asksForDpi ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, DeviceScaleChoiceTest, ::testing::ValuesIn(kCases));

TEST(DeviceScaleChoice, WithoutResourcesTheVariablesDecide) {
    DeviceScaleSources sources;
    sources.gdkScale = "2";
    EXPECT_EQ(choose_device_scale(sources).scale, 2);
    sources.gdkScale = "9";
    EXPECT_EQ(choose_device_scale(sources).scale, 1);
}

} // namespace
} // namespace platform
