// SPDX-License-Identifier: MIT
// Dropped files' names as an alert lists them: long names cut in the middle at a character's
// edge, and a count for the names beyond the first few.

#include "app/DroppedNames.h"

#include <gtest/gtest.h>

namespace {

const std::string kEllipsis = "\xe2\x80\xa6";

TEST(DroppedNamesTest, ALongNameKeepsItsStartAndEnd) {
    const std::string forty(40, 'a');
    // 45 characters, é taking two bytes each: both cuts fall among the é.
    auto accents = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "\xc3\xa9";
        return text;
    };
    const std::string accented = "xxxxx" + accents(40);
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"short", "glider.rle", "glider.rle"},
        {"forty characters", forty, forty},
        {"forty-one", forty + "b", std::string(19, 'a') + kEllipsis + std::string(19, 'a') + "b"},
        {"multi-byte characters", accented, "xxxxx" + accents(14) + kEllipsis + accents(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shortenedName(c.name), c.shown);
    }
}

TEST(DroppedNamesTest, AFewNamesAreListedAndTheRestCounted) {
    std::vector<std::string> names;
    for (int i = 1; i <= 5000; ++i)
        names.push_back(std::to_string(i) + ".rle");
    const std::string firstTen =
        "1.rle, 2.rle, 3.rle, 4.rle, 5.rle, 6.rle, 7.rle, 8.rle, 9.rle, 10.rle";
    struct Case {
        size_t count;
        std::string listed;
    } cases[] = {
        {1, "1.rle"},
        {10, firstTen},
        {11, firstTen + ", " + kEllipsis + " and 1 more"},
        {5000, firstTen + ", " + kEllipsis + " and 4990 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(listedNames({names.begin(), names.begin() + long(c.count)}), c.listed);
    }
}

} // namespace
