// SPDX-License-Identifier: MIT
#include "patterns/text/RleWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kLineLength = 70;
constexpr std::string_view kRule = "rule = B3/S23";

std::string number(std::int64_t value) {
    // Room for any 64-bit value, which takes at most 20 characters with its sign, so the
    // conversion cannot fail.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// Puts runs into lines of at most kLineLength characters, breaking only between two runs.
class RunLines {
public:
    explicit RunLines(std::string& out) : fOut(out) {}

    void Add(std::int64_t count, char tag) {
        std::string run = count == 1 ? std::string(1, tag) : number(count) + tag;
        // The test for a non-empty line keeps a break from leaving a blank line before the first
        // run.
        if (fLength > 0 && fLength + run.size() > kLineLength) {
            fOut += '\n';
            fLength = 0;
        }
        fOut += run;
        fLength += run.size();
    }

    void End() {
        Add(1, '!');
        fOut += '\n';
    }

private:
    std::string& fOut;
    std::size_t fLength = 0;
};

} // namespace

std::string writeRle(std::span<const CellPlace> cells) {
    std::vector<CellPlace> sorted(cells.begin(), cells.end());
    if (!std::is_sorted(sorted.begin(), sorted.end()))
        std::sort(sorted.begin(), sorted.end());
    // Only neighbours are compared, hence the sort before it. A repeat left in would break the
    // column arithmetic that measures live runs.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.empty())
        return "x = 0, y = 0, " + std::string(kRule) + "\n!\n";

    const auto [minX, maxX] = std::minmax_element(
        sorted.begin(), sorted.end(), [](CellPlace a, CellPlace b) { return a.x < b.x; });
    const std::int64_t left = minX->x;
    const std::int64_t top = sorted.front().y;
    const std::int64_t width = std::int64_t(maxX->x) - left + 1;
    const std::int64_t height = std::int64_t(sorted.back().y) - top + 1;

    std::string out = "#CXRLE Pos=" + number(left) + "," + number(top) + "\n";
    out += "x = " + number(width) + ", y = " + number(height) + ", " + std::string(kRule) + "\n";
    RunLines lines(out);
    std::int64_t row = top;
    std::int64_t column = left;
    // Cells (3,5), (4,5), (6,5) and (3,7) give "2obo2$o!": the row step of 2 becomes "2$", which
    // also skips the empty row 6, and dead cells after a row's last live one are not written.
    for (std::size_t i = 0; i < sorted.size();) {
        if (sorted[i].y != row) {
            lines.Add(sorted[i].y - row, '$');
            row = sorted[i].y;
            column = left;
        }
        if (sorted[i].x > column)
            lines.Add(sorted[i].x - column, 'b');
        std::size_t end = i + 1;
        while (end < sorted.size() && sorted[end].y == row &&
               std::int64_t(sorted[end].x) == std::int64_t(sorted[i].x) + std::int64_t(end - i))
            ++end;
        lines.Add(std::int64_t(end - i), 'o');
        column = std::int64_t(sorted[end - 1].x) + 1;
        i = end;
    }
    lines.End();
    return out;
}
