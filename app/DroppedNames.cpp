// SPDX-License-Identifier: MIT
#include "app/DroppedNames.h"

namespace {

constexpr std::string_view kEllipsis = "\xe2\x80\xa6"; // U+2026

// Where each character of a UTF-8 text starts; a stray continuation byte counts as one.
std::vector<size_t> characterStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xc0) != 0x80 || starts.empty() || i - starts.back() >= 4)
            starts.push_back(i);
    }
    return starts;
}

} // namespace

std::string shortenedName(std::string_view name) {
    const std::vector<size_t> starts = characterStarts(name);
    if (starts.size() <= kLongestName)
        return std::string(name);
    // The end says more of a file name (its number, its extension), so it keeps the extra one.
    const size_t kept = kLongestName - 1;
    const size_t head = kept / 2;
    const size_t tail = kept - head;
    return std::string(name.substr(0, starts[head])) + std::string(kEllipsis) +
           std::string(name.substr(starts[starts.size() - tail]));
}

std::string listedNames(const std::vector<std::string>& names) {
    std::string list;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        list += (i == 0 ? "" : ", ") + shortenedName(names[i]);
    if (names.size() > kNamesShown)
        list += std::string(", ") + std::string(kEllipsis) + " and " +
                std::to_string(names.size() - kNamesShown) + " more";
    return list;
}
