// SPDX-License-Identifier: MIT
#include "patterns/Catalogue.h"

namespace {

// Rows from the top: .O. then O.O then OOO then .O. in columns 10 to 12.
constexpr PatternCell kDrop[] = {{11, 10}, {10, 11}, {12, 11}, {10, 12},
                                 {11, 12}, {12, 12}, {11, 13}};

// A ring of eight around the dead cell (11, 11).
constexpr PatternCell kSquare[] = {{10, 10}, {11, 10}, {12, 10}, {10, 11},
                                   {12, 11}, {10, 12}, {11, 12}, {12, 12}};

// Rows from the top: .OO. then O..O then O.OO then .OO. in columns 10 to 13.
constexpr PatternCell kEye[] = {{11, 10}, {12, 10}, {10, 11}, {13, 11}, {10, 12},
                                {12, 12}, {13, 12}, {11, 13}, {12, 13}};

// The glider.
constexpr PatternCell kBeetle[] = {{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}};

// The lightweight spaceship.
constexpr PatternCell kToad[] = {{10, 10}, {13, 10}, {14, 11}, {10, 12}, {14, 12},
                                 {11, 13}, {12, 13}, {13, 13}, {14, 13}};

// Rows from the top: .OO. then O..O then OOOO.
constexpr PatternCell kBoulder[] = {{11, 10}, {12, 10}, {10, 11}, {13, 11},
                                    {10, 12}, {11, 12}, {12, 12}, {13, 12}};

// A seed that grows into the pulsar.
constexpr PatternCell kPulsar[] = {{11, 10}, {10, 11}, {11, 11}, {12, 11}, {10, 12},
                                   {12, 12}, {10, 13}, {11, 13}, {12, 13}, {11, 14}};

// The Gosper glider gun; its gliders travel down and to the right.
constexpr PatternCell kGosper[] = {
    {24, 0}, {22, 1}, {24, 1}, {12, 2}, {13, 2}, {20, 2}, {21, 2}, {34, 2}, {35, 2},
    {11, 3}, {15, 3}, {20, 3}, {21, 3}, {34, 3}, {35, 3}, {0, 4},  {1, 4},  {10, 4},
    {16, 4}, {20, 4}, {21, 4}, {0, 5},  {1, 5},  {10, 5}, {14, 5}, {16, 5}, {17, 5},
    {22, 5}, {24, 5}, {10, 6}, {16, 6}, {24, 6}, {11, 7}, {15, 7}, {12, 8}, {13, 8}};

// The name in block letters, one-cell strokes, each letter three cells wide with one empty
// column between letters:
//   O.O..O..O.O..OO.OOO.O..
//   OOO.O.O.O.O.O...O...O..
//   O.O.O.O..O..O...OO..O..
//   O.O.O.O.O.O.O...O...O..
//   O.O..O..O.O..OO.OOO.OOO
constexpr PatternCell kBanner[] = {
    // y 10
    {10, 10},
    {12, 10},
    {15, 10},
    {18, 10},
    {20, 10},
    {23, 10},
    {24, 10},
    {26, 10},
    {27, 10},
    {28, 10},
    {30, 10},
    // y 11
    {10, 11},
    {11, 11},
    {12, 11},
    {14, 11},
    {16, 11},
    {18, 11},
    {20, 11},
    {22, 11},
    {26, 11},
    {30, 11},
    // y 12
    {10, 12},
    {12, 12},
    {14, 12},
    {16, 12},
    {19, 12},
    {22, 12},
    {26, 12},
    {27, 12},
    {30, 12},
    // y 13
    {10, 13},
    {12, 13},
    {14, 13},
    {16, 13},
    {18, 13},
    {20, 13},
    {22, 13},
    {26, 13},
    {30, 13},
    // y 14
    {10, 14},
    {12, 14},
    {15, 14},
    {18, 14},
    {20, 14},
    {23, 14},
    {24, 14},
    {26, 14},
    {27, 14},
    {28, 14},
    {30, 14},
    {31, 14},
    {32, 14}};

// The order here is the chooser's numbering: moving an entry changes what Pat1 to Pat9 place, so
// Pat8 gives the gun only while it stands eighth. The single quotes are part of each label.
const std::array<SpecialPattern, 9> kCatalogue = {{
    {"'DROP'", kDrop},
    {"'SQUARE'", kSquare},
    {"'EYE'", kEye},
    {"'BEETLE'", kBeetle},
    {"'TOAD'", kToad},
    {"'BOULDER'", kBoulder},
    {"'PULSAR'", kPulsar},
    {"'GOSPER'", kGosper},
    {"'MOXCEL'", kBanner},
}};

} // namespace

const std::array<SpecialPattern, 9>& specialPatterns() {
    return kCatalogue;
}
