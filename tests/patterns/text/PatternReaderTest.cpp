// SPDX-License-Identifier: MIT
#include "patterns/text/PatternReader.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// GoogleTest finds this through the type of its argument, so it stands outside the unnamed
// namespace below. Without it a failed comparison would show the cells as raw bytes.
void PrintTo(const CellPlace& place, std::ostream* out) {
    *out << "(" << place.x << ", " << place.y << ")";
}

namespace {

// The cells of a small picture, 'O' alive and '.' dead, one string per row.
std::vector<CellPlace> picture(std::initializer_list<std::string_view> rows) {
    // Filled row by row and left to right, the order in which the reader gives its cells, so the
    // vectors compare directly. Nothing is shifted here: to match a reading, a picture needs a
    // live cell in its first row and one in its first column.
    std::vector<CellPlace> cells;
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < int(row.size()); ++x) {
            if (row[x] == 'O')
                cells.push_back({x, y});
        }
        // Rows without a live cell count too: the rows O, . and O give (0, 0) and (0, 2).
        ++y;
    }
    return cells;
}

struct ReadCase {
    // Also becomes the test's name, so it must stay distinct from the others once blanks and
    // punctuation are replaced.
    const char* what;
    std::string_view text;
    std::vector<CellPlace> cells;
};

// Must be defined before kReadCases, which copies it: such objects in one source file are
// initialised in the order of their definitions. Its cells are (1, 0), (2, 1), (0, 2), (1, 2) and
// (2, 2).
const std::vector<CellPlace> kGlider = picture({".O.", "..O", "OOO"});

// In RLE a count repeats the tag after it, so 2bo in the glider's second row gives (2, 1). The
// reader shifts the cells to the corner: 2$3bo$4bo! names (3, 2) and (4, 3), which become (0, 0)
// and (1, 1), and the Life 1.06 glider, whose least x and y are -1, moves by one each way. The
// header's sizes decide nothing: x = 1, y = 1 still yields the 3 x 3 glider. In plaintext an empty
// line is a dead row, while a line starting with '!' is no row at all.
const ReadCase kReadCases[] = {
    {"RLE as collections write it",
     "#N Glider\n#O Richard K. Guy\n#C The smallest, most common, and first discovered "
     "spaceship.\n#C www.example.org/wiki/Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n",
     kGlider},
    {"RLE copied with its position", "#CXRLE Pos=-1,-1\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n",
     kGlider},
    {"RLE header without a rule", "x = 3, y = 3\nbo$2bo$3o!", kGlider},
    {"RLE header without blanks", "x=3,y=3,rule=B3/S23\nbo$2bo$3o!", kGlider},
    {"RLE without a header", "bo$2bo$3o!", kGlider},
    {"RLE without the final '!'", "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o\n", kGlider},
    {"RLE with CRLF line ends", "#N Glider\r\nx = 3, y = 3, rule = B3/S23\r\nbo$2bo$\r\n3o!\r\n",
     kGlider},
    {"RLE with lone CR line ends", "#N Glider\rx = 3, y = 3\rbo$2bo$\r3o!\r", kGlider},
    {"RLE after a byte order mark and blank lines",
     "\xEF\xBB\xBF\n  \n\t\nx = 3, y = 3\nbo$2bo$3o!", kGlider},
    {"RLE runs split across lines", "x = 3, y = 3\nb\no$2b\no$3\no!", kGlider},
    {"RLE count split by a line break", "x = 12, y = 1\n1\n2o!", picture({"OOOOOOOOOOOO"})},
    {"RLE blanks and tabs between runs", "x = 3, y = 3\n b o $ 2 b o\t$\t3o !", kGlider},
    {"RLE with '$' counts", "x = 2, y = 4\no3$bo!", picture({"O.", "..", "..", ".O"})},
    {"RLE with a comment among the runs", "x = 3, y = 3\nbo$2bo$\n#C the last row\n3o!", kGlider},
    {"RLE with text after the '!'", "x = 3, y = 3\nbo$2bo$3o! Comments may follow.\nqq$$!",
     kGlider},
    {"RLE with '.' for dead and 'A' for alive", "x = 3, y = 1, rule = B3/S23\nA.A!",
     picture({"O.O"})},
    {"RLE header that disagrees with the runs", "x = 1, y = 1, rule = B3/S23\nbo$2bo$3o!", kGlider},
    {"RLE header claiming a huge pattern", "x = 999999999999, y = 999999999999\no!",
     picture({"O"})},
    {"RLE with dead rows and columns before the cells", "x = 5, y = 4\n2$3bo$4bo!",
     picture({"O.", ".O"})},
    {"RLE with counts written with leading zeros", "x = 3, y = 3\nbo$02bo$003o!", kGlider},
    {"RLE rule b3/s23", "x = 3, y = 3, rule = b3/s23\nbo$2bo$3o!", kGlider},
    {"RLE rule B3S23", "x = 3, y = 3, rule = B3S23\nbo$2bo$3o!", kGlider},
    {"RLE rule S23/B3", "x = 3, y = 3, rule = S23/B3\nbo$2bo$3o!", kGlider},
    {"RLE rule 23/3", "x = 3, y = 3, rule = 23/3\nbo$2bo$3o!", kGlider},
    {"RLE rule with digits out of order", "x = 3, y = 3, rule = B3/S32\nbo$2bo$3o!", kGlider},
    {"RLE rule in a '#r' line", "#r 23/3\nbo$2bo$3o!", kGlider},
    {"RLE of an empty board", "x = 0, y = 0, rule = B3/S23\n!\n", {}},
    {"plaintext as collections write it", "!Name: Glider\n!\n.O.\n..O\nOOO\n", kGlider},
    {"plaintext without comments", ".O.\n..O\nOOO", kGlider},
    {"plaintext with '*' for alive", ".*.\n..*\n***\n", kGlider},
    {"plaintext with CRLF and blanks at line ends", "!Name: Glider\r\n.O. \r\n..O\t\r\nOOO\r\n",
     kGlider},
    {"plaintext with empty lines as dead rows", "O\n\nO\n", picture({"O", ".", "O"})},
    {"plaintext with a comment among the rows", "O\n!not a row\nO\n", picture({"O", "O"})},
    {"plaintext with a dead row and column first", "...\n.O.\n..O", picture({"O.", ".O"})},
    {"plaintext with only comments", "!Name: nothing\n!\n", {}},
    {"Life 1.06", "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n", kGlider},
    {"Life 1.06 with repeats, comments, CRLF and blanks",
     "#Life 1.06\r\n#D two cells\r\n 5\t5 \r\n\r\n+6 5\r\n5 5\r\n", picture({"OO"})},
    {"Life 1.06 at the ends of the number range",
     "#Life 1.06\n2147483647 -2147483648\n2147483646 -2147483648\n", picture({"OO"})},
    {"Life 1.06 without cells", "#Life 1.06\n", {}},
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, GivesTheCellsAtTheTopLeft) {
    const ReadCase& c = GetParam();
    const PatternReading reading = readPattern(c.text);
    // ASSERT and not EXPECT, since the lines below dereference the pattern.
    ASSERT_TRUE(reading.pattern) << reading.error;
    EXPECT_EQ(reading.pattern->cells, c.cells);
    // The size is worked out from the expected cells: the glider's largest x and y are 2, giving 3
    // x 3, and a case without cells keeps 0 x 0.
    int width = 0, height = 0;
    for (CellPlace place : c.cells) {
        width = std::max(width, place.x + 1);
        height = std::max(height, place.y + 1);
    }
    EXPECT_EQ(reading.pattern->width, width);
    EXPECT_EQ(reading.pattern->height, height);
}

INSTANTIATE_TEST_SUITE_P(PatternReader, Reading, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& param) {
                             // GoogleTest wants only letters, digits and underscores here, so RLE
                             // rule b3/s23 becomes RLE_rule_b3_s23. Two descriptions that differ
                             // just in punctuation would get the same name, which it rejects.
                             std::string name = param.param.what;
                             for (char& c : name) {
                                 // The cast matters because isalnum is undefined for a negative
                                 // char other than EOF.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

struct RefusalCase {
    std::string_view text;
    const char* message;

    friend void PrintTo(const RefusalCase& c, std::ostream* out) {
        *out << testing::PrintToString(std::string(c.text));
    }
};

const RefusalCase kRefusalCases[] = {
    // Rules other than Conway's, and Conway's on a bounded grid.
    {"x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!", "rule B36/S23 is not Conway's Life (B3/S23)"},
    {"x = 3, y = 3, rule = B3/S23:T100,100\nbo$2bo$3o!",
     "rule B3/S23:T100,100 is not Conway's Life (B3/S23): bounded grids are not supported"},
    {"x = 3, y = 3, rule = B3/S23:P20,30\nbo$2bo$3o!",
     "rule B3/S23:P20,30 is not Conway's Life (B3/S23): bounded grids are not supported"},
    {"x = 3, y = 3, rule = 34/3\nbo$2bo$3o!", "rule 34/3 is not Conway's Life (B3/S23)"},
    {"x = 3, y = 3, rule = B3/S23/3\nbo$2bo$3o!", "rule B3/S23/3 is not Conway's Life (B3/S23)"},
    // A rule by its name, even Conway's own, is not taken for its notation.
    {"x = 3, y = 3, rule = LifeHistory\nbo$2bo$3o!",
     "rule 'LifeHistory' is not written as B3/S23; Moxcel runs Conway's Life (B3/S23) only"},
    {"x = 3, y = 3, rule = Life\nbo$2bo$3o!",
     "rule 'Life' is not written as B3/S23; Moxcel runs Conway's Life (B3/S23) only"},
    {"#r Conway's Life\nbo$2bo$3o!",
     "rule 'Conway's Life' is not written as B3/S23; Moxcel runs Conway's Life (B3/S23) only"},
    {"x = 1, y = 1, rule = B3/S23456789012345678901234567890123456789012\no!",
     "rule B3/S234567890123456789012345678901234567... is not Conway's Life (B3/S23)"},
    {"#r 34/3\nbo$2bo$3o!", "rule 34/3 is not Conway's Life (B3/S23)"},
    {"x = 3, y = 3\nbo$\n#r B2/S\n2bo$3o!", "rule B2/S is not Conway's Life (B3/S23)"},
    // Rules that keep only some of Conway's counts, which a reader checking for extra counts
    // alone would take for Life.
    {"x = 3, y = 3, rule = B3/S2\nbo$2bo$3o!", "rule B3/S2 is not Conway's Life (B3/S23)"},
    {"x = 3, y = 3, rule = B3/S3\nbo$2bo$3o!", "rule B3/S3 is not Conway's Life (B3/S23)"},
    {"x = 3, y = 3, rule = B/S23\nbo$2bo$3o!", "rule B/S23 is not Conway's Life (B3/S23)"},
    {"x = 3, y = 3, rule = B3/S\nbo$2bo$3o!", "rule B3/S is not Conway's Life (B3/S23)"},
    {"x = 3, y = 3, rule = 3/3\nbo$2bo$3o!", "rule 3/3 is not Conway's Life (B3/S23)"},
    {"#r B3/S2\nbo$2bo$3o!", "rule B3/S2 is not Conway's Life (B3/S23)"},
    {"#r B3/S3\nbo$2bo$3o!", "rule B3/S3 is not Conway's Life (B3/S23)"},
    {"#r B/S23\nbo$2bo$3o!", "rule B/S23 is not Conway's Life (B3/S23)"},
    {"#r B3/S\nbo$2bo$3o!", "rule B3/S is not Conway's Life (B3/S23)"},
    {"#r 3/3\nbo$2bo$3o!", "rule 3/3 is not Conway's Life (B3/S23)"},
    // States other than dead and alive.
    {"x = 3, y = 1, rule = B3/S23\n.AB!",
     "RLE line 2, column 3: state 'B' is neither dead nor alive"},
    {"x = 3, y = 1\n2.pA!", "RLE line 2, column 3: state 'pA' is neither dead nor alive"},
    // Formats refused by name, and text in no format.
    {"#Life 1.05\n#D Glider\n#P -1 -1\n.*.\n..*\n***\n", "Life 1.05 is not supported"},
    {"#Life 2.0\n0 0\n", "Life 2.0 is not supported"},
    {"[M2] (a tool 1.0)\n#R B3/S23\n$$..*$...*$.***$\n", "macrocell files are not supported"},
    {"Hello, world\n", "the text is not a pattern in RLE, plaintext or Life 1.06 format"},
    {"#Life\n0 0\n", "the text is not a pattern in RLE, plaintext or Life 1.06 format"},
    {"", "the text is empty"},
    {"\xEF\xBB\xBF \n\t\r\n", "the text is empty"},
    // Faults in RLE runs, with where they stand.
    {"x = 3, y = 3, rule = B3/S23\nbo$2bo$\nbo$2b q!", "RLE line 3, column 7: unexpected 'q'"},
    {"x = 3, y = 3\r\n\r\nbq", "RLE line 3, column 2: unexpected 'q'"},
    {"x = 3, y = 3\r\rbq", "RLE line 3, column 2: unexpected 'q'"},
    {"x = 3, y = 3\nbo$2b#o!", "RLE line 2, column 6: unexpected '#'"},
    {"2b\xC3\xA9", "RLE line 1, column 3: unexpected '\xC3\xA9'"},
    {"2b\x01", "RLE line 1, column 3: unexpected byte 0x01"},
    {"2b\xFF", "RLE line 1, column 3: unexpected byte 0xFF"},
    {"x = 3, y = 3\n3o2", "RLE line 2, column 3: the count is not followed by b, o or $"},
    {"3o\n5\n!", "RLE line 2, column 1: the count is not followed by b, o or $"},
    {"o1000000001b", "RLE line 1, column 2: the count is too large"},
    {"2o$bo0$o!", "RLE line 1, column 6: the count is zero"},
    {"x = 3, y = 1\n00o!", "RLE line 2, column 1: the count is zero"},
    {"o99999999999999999999999999999999b", "RLE line 1, column 2: the count is too large"},
    // Faults in an RLE header.
    {"x = 3, y\n3o!", "RLE line 1, column 9: expected '=' after 'y'"},
    {"x = three\n3o!", "RLE line 1, column 5: unexpected 't'"},
    {"x = 3, z = 3\n3o!", "RLE line 1, column 8: unknown header entry 'z'"},
    {"x = 3 y = 3\n3o!", "RLE line 1, column 7: unexpected 'y'"},
    {"x = 3, y = 3,\n3o!", "RLE line 1, column 14: expected a header entry"},
    {"x = 3, y = 3, rule =  \n3o!", "RLE line 1, column 23: expected a rule"},
    {"x =\n3o!", "RLE line 1, column 4: expected a number"},
    // Faults in plaintext.
    {"!Name: Glider\n.O.\n..x\nOOO\n", "plaintext line 3, column 3: unexpected 'x'"},
    {" .O.\n", "plaintext line 1, column 1: unexpected ' '"},
    {".O.\n.$.\n", "plaintext line 2, column 2: unexpected '$'"},
    {"O.O\r\n.o.\r\n", "plaintext line 2, column 2: unexpected 'o'"},
    // Faults in Life 1.06.
    {"#Life 1.06\n1 2\n3\n", "Life 1.06 line 3, column 2: expected a number"},
    {"#Life 1.06\n1 2 3\n", "Life 1.06 line 2, column 5: unexpected '3'"},
    {"#Life 1.06\n1,2\n", "Life 1.06 line 2, column 2: unexpected ','"},
    {"#Life 1.06\n1 -\n", "Life 1.06 line 2, column 4: expected a number"},
    {"#Life 1.06\n.O.\n", "Life 1.06 line 2, column 1: unexpected '.'"},
    {"#Life 1.06\n99999999999 0\n", "Life 1.06 line 2, column 1: the number is out of range"},
    {"#Life 1.06\n0 -2147483649\n", "Life 1.06 line 2, column 3: the number is out of range"},
    {"#Life 1.06\n0 2147483648\n", "Life 1.06 line 2, column 3: the number is out of range"},
    // Patterns that spread too far.
    {"o9999bo!", "the pattern is too large: wider than 10 000 cells"},
    {"o10000$o!", "the pattern is too large: taller than 10 000 cells"},
    {"10001o!", "the pattern is too large: wider than 10 000 cells"},
    {"999999999o", "the pattern is too large: wider than 10 000 cells"},
    {"#Life 1.06\n0 0\n10000 0\n", "the pattern is too large: wider than 10 000 cells"},
    {"#Life 1.06\n0 -5000\n0 5000\n", "the pattern is too large: taller than 10 000 cells"},
    {"#Life 1.06\n-2147483648 0\n2147483647 0\n",
     "the pattern is too large: wider than 10 000 cells"},
};

class Refusing : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusing, SaysWhy) {
    const RefusalCase& c = GetParam();
    const PatternReading reading = readPattern(c.text);
    // The message is evaluated only when the expectation fails, so the pattern is dereferenced
    // just when there is one.
    EXPECT_FALSE(reading.pattern) << "read " << reading.pattern->cells.size() << " cells";
    EXPECT_EQ(reading.error, c.message);
}

INSTANTIATE_TEST_SUITE_P(PatternReader, Refusing, testing::ValuesIn(kRefusalCases),
                         [](const testing::TestParamInfo<RefusalCase>& param) {
                             // The rows have no descriptions, so the name is the row's index from
                             // 0: Case0 is the rule B36/S23. A row put in the middle renames those
                             // after it.
                             return "Case" + std::to_string(param.index);
                         });

} // namespace
