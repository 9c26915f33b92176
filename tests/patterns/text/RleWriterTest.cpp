// SPDX-License-Identifier: MIT
#include "patterns/text/RleWriter.h"

#include "patterns/text/PatternReader.h"

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The run or '$' or '!' that a body line begins with.
std::string firstRun(const std::string& line) {
    // The tag character is part of the result: "12bo$" gives "12b" and "$3o" gives "$". For a line
    // of digits alone npos + 1 wraps to 0, and the result is empty.
    const std::size_t tag = line.find_first_not_of("0123456789");
    return line.substr(0, tag + 1);
}

TEST(RleWriter, WritesThePositionTheHeaderAndTheRuns) {
    // In the second case x runs from -3 to 0 and y from -2 to 1, so the size is 4 by 4. The body
    // is "o", then "3$" to go down three rows, then "3bo" for three dead cells and a live one.
    // Dead cells after the last live one of a row are not written.
    const struct {
        std::vector<CellPlace> cells;
        const char* text;
    } cases[] = {
        {{{6, 7}, {7, 8}, {5, 9}, {6, 9}, {7, 9}},
         "#CXRLE Pos=5,7\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"},
        {{{-3, -2}, {0, 1}}, "#CXRLE Pos=-3,-2\nx = 4, y = 4, rule = B3/S23\no3$3bo!\n"},
        {{{0, 0}, {1, 0}, {2, 0}, {5, 0}, {1, 1}},
         "#CXRLE Pos=0,0\nx = 6, y = 2, rule = B3/S23\n3o2bo$bo!\n"},
        // In the board's own order, bottom row first and right to left, and with a repeat.
        {{{7, 9}, {6, 9}, {5, 9}, {7, 8}, {6, 7}, {7, 8}},
         "#CXRLE Pos=5,7\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"},
        {{}, "x = 0, y = 0, rule = B3/S23\n!\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writeRle(c.cells), c.text);
}

TEST(RleWriter, FillsLinesOf70CharactersBreakingOnlyBetweenRuns) {
    // Runs and gaps of many lengths, so that runs of one to four characters meet line ends.
    std::vector<CellPlace> cells;
    std::mt19937 random(11);
    for (int y = 0; y < 40; y += 1 + int(random() % 3)) {
        int x = 0;
        for (int run = 0; run < 30; ++run) {
            x += 1 + int(random() % 120);
            // One to 15 live cells. The loop leaves x just past the run, and the next step adds 1
            // to 120, so at least one dead cell parts two runs and a gap may need four characters,
            // as in "120b".
            for (int n = int(random() % 15); n >= 0; --n)
                cells.push_back({x++, y});
        }
    }
    const std::vector<std::string> lines = linesOf(writeRle(cells));
    ASSERT_GT(lines.size(), 4u);
    // The body starts at index 2, after the position and the header.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 70u) << "line " << i;
        if (i + 1 < lines.size()) {
            // A line may stop short of 70 only if the next run would not have fitted: after 68
            // characters "12b" would make 71, so the break is right, while "3b" would make 70 and
            // belonged on this line.
            EXPECT_GT(lines[i].size() + firstRun(lines[i + 1]).size(), 70u) << "line " << i;
        }
        EXPECT_TRUE(std::isalpha(lines[i].back()) || lines[i].back() == '$' ||
                    lines[i].back() == '!')
            << "line " << i << " ends inside a run: " << lines[i];
    }
    EXPECT_EQ(lines.back().back(), '!');
    EXPECT_EQ(std::count(lines.back().begin(), lines.back().end(), '!'), 1);
}

struct RandomBoard {
    const char* what;
    int left, top, width, height;
    int liveCells;
};

// What the copy of a board gives when pasted: the board's cells, moved to the top-left.
std::vector<CellPlace> movedToTopLeft(const std::set<CellPlace>& cells) {
    // The set is ordered by row first, so its first cell gives the top, but the leftmost cell can
    // be in any row and has to be searched for.
    int left = cells.begin()->x;
    for (CellPlace place : cells)
        left = std::min(left, place.x);
    const int top = cells.begin()->y;
    std::vector<CellPlace> moved;
    for (CellPlace place : cells)
        moved.push_back({place.x - left, place.y - top});
    return moved;
}

TEST(RleWriter, CopyThenPasteGivesTheSameCellsUpToAShift) {
    const RandomBoard boards[] = {
        {"a dense soup", 2, 2, 35, 35, 499},
        {"a sparse square far out", 3000, 5000, 2000, 1500, 3000},
        {"cells left of and above the edges", -40, -25, 60, 70, 900},
        {"a single row", 100, 100, 10000, 1, 5000},
        {"a single column", 7, 0, 1, 10000, 5000},
        {"a full block", 0, 0, 300, 300, 90000},
    };
    for (const RandomBoard& board : boards) {
        std::mt19937 random(5);
        std::uniform_int_distribution<int> column(board.left, board.left + board.width - 1);
        std::uniform_int_distribution<int> row(board.top, board.top + board.height - 1);
        std::set<CellPlace> cells;
        std::vector<CellPlace> drawn;
        for (int i = 0; i < board.liveCells; ++i) {
            // The vector keeps the random order and the repeats, the set neither. The writer gets
            // the vector and the result is compared with the set, so the writer must sort the
            // cells and drop the repeats itself.
            drawn.push_back({column(random), row(random)});
            cells.insert(drawn.back());
        }
        const std::string text = writeRle(drawn);
        const PatternReading pasted = readPattern(text);
        ASSERT_TRUE(pasted.pattern) << board.what << ": " << pasted.error;
        EXPECT_EQ(pasted.pattern->cells, movedToTopLeft(cells)) << board.what;
        const std::string position =
            "#CXRLE Pos=" +
            std::to_string(std::min_element(cells.begin(), cells.end(),
                                            [](CellPlace a, CellPlace b) { return a.x < b.x; })
                               ->x) +
            "," + std::to_string(cells.begin()->y) + "\n";
        EXPECT_TRUE(text.starts_with(position)) << board.what << ": " << text.substr(0, 40);
    }
}

} // namespace
