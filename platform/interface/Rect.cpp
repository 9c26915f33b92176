/*
 * Prints the four edges to one decimal as a line on standard output, flushed at once.
 */
#include "platform/interface/Rect.h"

#include <cstdio>

void BRect::PrintToStream() const {
    char line[160];
    int length =
        std::snprintf(line, sizeof line, "BRect(left %.1f, top %.1f, right %.1f, bottom %.1f)\n",
                      double(left), double(top), double(right), double(bottom));
    std::fwrite(line, 1, size_t(length), stdout);
    std::fflush(stdout);
}
