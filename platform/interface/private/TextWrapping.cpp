// SPDX-License-Identifier: MIT
#include "platform/interface/private/TextWrapping.h"

namespace platform {

namespace {

float width_of(const BFont& font, const std::string& text) {
    return font.StringWidth(text.c_str());
}

// Counts the byte at `at` and the continuation bytes (10xxxxxx) after it, so a character is never
// split. It is at least 1, which keeps broken_word() moving.
size_t utf8_length_at(const std::string& text, size_t at) {
    size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xc0) == 0x80)
        ++length;
    return length;
}

// The word in pieces, each as wide as fits; the last one may be shorter.
std::vector<std::string> broken_word(const BFont& font, const std::string& word, float width) {
    std::vector<std::string> pieces(1);
    for (size_t at = 0; at < word.size();) {
        const size_t length = utf8_length_at(word, at);
        const std::string longer = pieces.back() + word.substr(at, length);
        // An empty piece takes its character even when that is too wide by itself; otherwise the
        // loop would open new pieces forever.
        if (!pieces.back().empty() && width_of(font, longer) > width) {
            pieces.emplace_back();
            continue;
        }
        pieces.back() = longer;
        at += length;
    }
    return pieces;
}

std::vector<std::string> words_of(const std::string& paragraph) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < paragraph.size()) {
        size_t space = paragraph.find(' ', at);
        if (space == std::string::npos)
            space = paragraph.size();
        if (space > at)
            words.push_back(paragraph.substr(at, space - at));
        at = space + 1;
    }
    return words;
}

void wrap_paragraph(const BFont& font, const std::string& paragraph, float width,
                    std::vector<std::string>* lines) {
    std::string line;
    for (const std::string& word : words_of(paragraph)) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (width_of(font, longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty())
            lines->push_back(line);
        std::vector<std::string> pieces = broken_word(font, word, width);
        // All pieces but the last are finished lines. A word that fits comes back as one piece,
        // and nothing is inserted here.
        lines->insert(lines->end(), pieces.begin(), pieces.end() - 1);
        line = pieces.back();
    }
    // An empty paragraph is an empty line.
    lines->push_back(line);
}

} // namespace

std::vector<std::string> wrap_text(const BFont& font, const std::string& text, float width) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        wrap_paragraph(
            font, text.substr(start, end == std::string::npos ? std::string::npos : end - start),
            width, &lines);
        if (end == std::string::npos)
            break;
        // A text that ends in a line end gets one more, empty, line: "a\n" gives "a" and "".
        start = end + 1;
    }
    return lines;
}

} // namespace platform
