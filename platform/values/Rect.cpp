// SPDX-License-Identifier: MIT
#include "platform/values/Rect.h"

#include "platform/support/LineWriter.h"

#include <algorithm>
#include <cstdio>

void BRect::PrintToStream() const {
    char line[160];
    int length =
        std::snprintf(line, sizeof line, "BRect(left %.1f, top %.1f, right %.1f, bottom %.1f)",
                      double(left), double(top), double(right), double(bottom));
    // snprintf returns the length of the untruncated text, so the view is capped at the 159
    // characters that fit.
    platform::LineWriter::StandardOutput().WriteLine(
        std::string_view(line, std::min(size_t(length), sizeof line - 1)));
}
