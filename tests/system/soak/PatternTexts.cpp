// SPDX-License-Identifier: MIT
#include "tests/system/soak/PatternTexts.h"

#include <algorithm>
#include <map>

namespace soak {

namespace {

// The widest pattern the reader takes; one cell more is refused as too large.
constexpr int kWidest = 10'000;

// May come back empty, for instance from a single place at low density; randomPattern copes with
// that after normalising.
std::vector<CellPlace> denseCells(Session& session) {
    const int width = session.Between(1, 9);
    const int height = session.Between(1, 9);
    const double density = session.Between(0.15f, 0.8f);
    std::vector<CellPlace> cells;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (session.Chance(density))
                cells.push_back({x, y});
        }
    }
    return cells;
}

// A few cells far apart: placed, they reach the board's edges or past them.
std::vector<CellPlace> spreadCells(Session& session) {
    const bool across = session.Chance(0.5);
    // With the cell at 0 and the last one at span, the pattern is span + 1 long: 9 999 gives
    // exactly the 10 000 that are still accepted.
    const int span = session.Chance(0.3) ? kWidest - 1 : session.Between(20, kWidest - 1);
    std::vector<CellPlace> cells = {{0, 0}};
    for (int i = session.Between(1, 3); i > 0; --i) {
        // Both draws can give 0, and far can equal span, so a cell may come up twice; normalised
        // drops the repeat.
        const int far = session.Between(0, span);
        const int near = session.Between(0, 4);
        cells.push_back(across ? CellPlace{far, near} : CellPlace{near, far});
    }
    cells.push_back(across ? CellPlace{span, session.Between(0, 4)}
                           : CellPlace{session.Between(0, 4), span});
    return cells;
}

// Rows of runs, as pattern collections write them: counts before tags, blank rows as a
// counted '$', trailing dead cells left out, line breaks now and then between runs. Without a
// header, dead runs are 'b': a first line of a lone '.' would be a plaintext row.
std::string rleOf(Session& session, const std::vector<CellPlace>& cells, bool header) {
    // The map puts the rows in order of y, but within a row the cells keep the order they came in.
    // A repeated x would end its run early and be written as one more live cell to the right.
    std::map<int, std::vector<int>> rows;
    int width = 0, height = 0;
    for (CellPlace cell : cells) {
        rows[cell.y].push_back(cell.x);
        width = std::max(width, cell.x + 1);
        height = std::max(height, cell.y + 1);
    }
    const char* end = session.Chance(0.3) ? "\r\n" : "\n";
    std::string text;
    if (session.Chance(0.4))
        text += std::string("#N soak") + end + "#C made at random" + end;
    if (header) {
        text += "x = " + std::to_string(width) + ", y = " + std::to_string(height);
        if (session.Chance(0.6))
            text += session.Chance(0.5) ? ", rule = B3/S23" : ", rule = 23/3";
        text += end;
    }
    // Runs are collected whole and joined later, so that a line break falls between two of them
    // and never between a count and its tag.
    std::vector<std::string> runs;
    auto run = [&](int count, char tag) {
        runs.push_back((count > 1 ? std::to_string(count) : std::string()) + tag);
    };
    int row = 0;
    // Cells at x = 0, 1 and 4 of row 0 and x = 1 of row 3 give 2o, 2b, o, 3$, b, o: the gap from
    // column 2 to 4 is two dead cells, and going from row 0 to row 3 takes three row ends.
    for (const auto& [y, xs] : rows) {
        if (y > row)
            run(y - row, '$');
        row = y;
        int column = 0;
        for (size_t i = 0; i < xs.size();) {
            size_t j = i;
            while (j + 1 < xs.size() && xs[j + 1] == xs[j] + 1)
                ++j;
            if (xs[i] > column)
                run(xs[i] - column, header && session.Chance(0.2) ? '.' : 'b');
            run(int(j - i + 1), 'o');
            column = xs[j] + 1;
            i = j + 1;
        }
    }
    for (const std::string& piece : runs)
        text += piece + (session.Chance(0.1) ? end : "");
    if (session.Chance(0.85))
        text += '!';
    return text + end;
}

// Writes the whole bounding box, dead cells included, and uses the coordinates as indexes, so a
// negative one would write outside the rows.
std::string plaintextOf(Session& session, const std::vector<CellPlace>& cells) {
    int width = 0, height = 0;
    for (CellPlace cell : cells) {
        width = std::max(width, cell.x + 1);
        height = std::max(height, cell.y + 1);
    }
    std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
    const char alive = session.Chance(0.7) ? 'O' : '*';
    for (CellPlace cell : cells)
        rows[size_t(cell.y)][size_t(cell.x)] = alive;
    std::string text = session.Chance(0.6) ? "!Name: soak\n!\n" : "";
    for (const std::string& line : rows)
        text += line + "\n";
    return text;
}

// One offset serves the whole text, so the cells keep their places relative to each other and the
// expected cells need no change: with dx = -40 and dy = 5, (3, 2) is written as "-37 7".
std::string life106Of(Session& session, const std::vector<CellPlace>& cells) {
    const int dx = session.Between(-40, 40), dy = session.Between(-40, 40);
    std::string text = "#Life 1.06\n";
    for (CellPlace cell : cells) {
        const int times = session.Chance(0.1) ? 2 : 1;
        for (int i = 0; i < times; ++i)
            text += std::to_string(cell.x + dx) + " " + std::to_string(cell.y + dy) + "\n";
    }
    return text;
}

// Leaves the offer's cells unset, which is what tells a refusal from a pattern with no live cells.
PatternOffer refusedPattern(Session& session) {
    static const char* const kRefused[] = {
        "x = 1, y = 1, rule = B36/S23\no!\n",
        "x = 3, y = 2\nbo$2bq!\n",
        "x = 2, y = 1, rule = B3/S23:T10,10\n2o!\n",
        "#Life 1.05\n#P 0 0\n.*\n",
        "[M2] (golly 2.0)\n",
        "a glider, as a word\n",
        "x = 3, y = 1\nA2B!\n",
        "#Life 1.06\n0 0\n1 x\n",
    };
    PatternOffer offer;
    // There is no header, so the width follows from the runs alone: 1 + 9 999 + 1 = 10 001.
    if (session.Chance(0.2)) {
        // One column more than the reader takes.
        offer.text = "o" + std::to_string(kWidest - 1) + "bo!\n";
        offer.what = "refused, too wide";
    } else {
        offer.text = session.OneOf(kRefused);
        offer.what = "refused";
    }
    return offer;
}

} // namespace

std::vector<CellPlace> normalised(std::vector<CellPlace> cells) {
    if (cells.empty())
        return cells;
    int left = cells.front().x, top = cells.front().y;
    for (CellPlace cell : cells) {
        left = std::min(left, cell.x);
        top = std::min(top, cell.y);
    }
    for (CellPlace& cell : cells)
        cell = {cell.x - left, cell.y - top};
    // Sorting comes first because unique drops only neighbours that are equal. (5, 7), (4, 9), (5,
    // 7) move by (4, 7) to (1, 0), (0, 2), (1, 0), and two cells remain.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

PatternOffer randomPattern(Session& session) {
    if (session.Chance(0.15))
        return refusedPattern(session);
    const int kind = session.Between(0, 9);
    const bool spread = kind < 2;
    std::vector<CellPlace> cells = spread ? spreadCells(session) : denseCells(session);
    // Now and then a pattern without live cells: dead rows only.
    if (kind == 2)
        cells.clear();
    cells = normalised(std::move(cells));
    PatternOffer offer;
    const int format = session.Between(0, 2);
    // RLE also stands in where another format is not used: spread cells are not written as
    // plaintext, nor an empty pattern as Life 1.06, which would be a header line alone.
    if (format == 0 || (spread && format == 1) || (cells.empty() && format == 2)) {
        const bool header = cells.empty() || session.Chance(0.7);
        offer.text = cells.empty() ? "x = 0, y = 0\n!\n" : rleOf(session, cells, header);
        offer.what = "RLE";
    } else if (format == 1) {
        offer.text = cells.empty() ? "!Name: nothing\n...\n" : plaintextOf(session, cells);
        offer.what = "plaintext";
    } else {
        offer.text = life106Of(session, cells);
        offer.what = "Life 1.06";
    }
    // The count has to be read before the cells are moved into the offer on the next line.
    offer.what += ", " + std::to_string(cells.size()) + " cells" + (spread ? ", spread" : "");
    offer.cells = std::move(cells);
    return offer;
}

} // namespace soak
