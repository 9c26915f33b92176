// SPDX-License-Identifier: MIT
#include "platform/render/Utf8.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

std::vector<uint32> decode(const std::string& text) {
    std::vector<uint32> codes;
    const char* at = text.c_str();
    // The call moves at forward; zero means the terminator, so a text can't hold a NUL itself.
    while (uint32 code = next_code_point(at))
        codes.push_back(code);
    EXPECT_EQ(at, text.c_str() + text.size()) << "decoding stopped short of the end";
    return codes;
}

TEST(Utf8Test, DecodesWellFormedAndReplacesMalformedText) {
    const uint32 bad = B_REPLACEMENT_CHARACTER;
    struct Case {
        const char* name;
        std::string text;
        std::vector<uint32> codes;
    };
    // Each rejected byte gives one replacement and decoding resumes at the next: E2 82 at the end
    // gives two, C3 before z gives one and keeps the z. The split literal stops "a" from being
    // read as a hex digit.
    const Case cases[] = {
        {"empty", "", {}},
        {"ASCII", "Go!", {'G', 'o', '!'}},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"a stray continuation byte", "a\x80z", {'a', bad, 'z'}},
        {"cut short by the end", "a\xE2\x82", {'a', bad, bad}},
        {"cut short by ASCII", "\xC3z", {bad, 'z'}},
        {"overlong", "\xC0\xAF", {bad, bad}},
        {"a surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"an invalid lead byte",
         "\xFF"
         "a",
         {bad, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.text), c.codes);
    }
}

} // namespace
} // namespace platform
