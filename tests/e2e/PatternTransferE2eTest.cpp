// SPDX-License-Identifier: MIT
// Patterns in and out of the real program: a FILE argument, Ctrl+V and Ctrl+C against the real
// X clipboard (xclip on the other side, a megabyte each way), a copy that a clipboard manager
// keeps after the program quits, a refused paste's alert, closed with Escape, and a file
// dropped from another program.

#include "patterns/text/PatternReader.h"
#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/X11Peer.h"
#include "tests/support/Xclip.h"

#include <random>

namespace e2e {
namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";
// The board view shows cells 0 to 39 along either axis at zoom 15; 39 only in part.
constexpr int kCellsShown = 40;

// Moves cells counted from the pattern's own corner to their places on the board: cell (1, 0) by
// (10, 10) becomes (11, 10).
Cells shifted(const std::vector<CellPlace>& cells, Cell by) {
    Cells moved;
    for (const CellPlace& cell : cells)
        moved.insert({cell.x + by.first, cell.y + by.second});
    return moved;
}

// A pasted pattern can reach far beyond the view, and a screenshot shows only the cells in view,
// so the expected cells are cut down before they are compared with it.
Cells shownPart(const Cells& cells) {
    Cells shown;
    for (const Cell& cell : cells)
        if (cell.first <= kCellsShown && cell.second <= kCellsShown)
            shown.insert(cell);
    return shown;
}

// 1000 x 1000 cells of plaintext, about half of them alive at random: 1 001 000 bytes.
std::string megabytePlaintext() {
    // The fixed seed gives the same cells on every run, so a failure can be repeated.
    std::mt19937 random(5);
    std::string text;
    // Each of the 1000 rows takes 1000 cells and a newline.
    text.reserve(1001 * 1000);
    for (int row = 0; row < 1000; ++row) {
        for (int column = 0; column < 1000; ++column)
            text += (random() & 1) != 0 ? 'O' : '.';
        text += '\n';
    }
    return text;
}

// The glider, 3 x 3, centred on the board: its top-left at (4999, 4999), and its middle (5000.5
// cells, board pixel 75007 at zoom 15) at the view's middle pixel, 293.
const Cells kCentredGlider = {{5000, 4999}, {5001, 5000}, {4999, 5001}, {5000, 5001}, {5001, 5001}};
constexpr BoardLayout kCentredView{.originX = 75007 - 293, .originY = 75007 - 293};

class FileArgumentTest : public MoxcelE2eTest {
protected:
    std::vector<std::string> ProgramArguments() const override {
        return {PATTERN_CORPUS_DIR "/glider.rle"};
    }
};

TEST_F(FileArgumentTest, PlacesTheGliderInTheMiddle) {
    EXPECT_EQ(WaitForBoard("glider", kCentredGlider, kCentredView), "");
    EXPECT_EQ(ErrorOutput(), "");
}

TEST_F(FileArgumentTest, ACopyOutlivesTheProgramWithTheClipboardManager) {
    ASSERT_EQ(WaitForBoard("glider", kCentredGlider, kCentredView), "");
    auto peer = test_support::X11Peer::Connect();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(pressKeys(onCell({1, 1}), "ctrl+c"));
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    peer->BecomeClipboardManager();
    ASSERT_TRUE(typeKeys("ctrl+q"));
    const auto save = peer->KeepClipboardWhenAsked(kWaitBound, true);
    EXPECT_EQ(WaitForExit(), 0);
    ASSERT_TRUE(save);
    const std::string kept = save->kept.contains("UTF8_STRING") ? save->kept.at("UTF8_STRING") : "";
    EXPECT_EQ(kept.rfind("#CXRLE Pos=4999,4999\n", 0), 0u) << kept;
    const PatternReading reading = readPattern(kept);
    ASSERT_TRUE(reading.pattern) << reading.error;
    EXPECT_TRUE(shifted(reading.pattern->cells, {4999, 4999}) == kCentredGlider);
    EXPECT_EQ(ErrorOutput(), "");
}

class PatternTransferE2eTest : public MoxcelOnDesktopTest {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so neither the base class's SetUp nor the test body
        // runs.
        if (!test_support::Xclip::IsInstalled())
            GTEST_SKIP() << "xclip is not installed (Debian package xclip)";
        MoxcelOnDesktopTest::SetUp();
        peer = test_support::X11Peer::Connect();
        ASSERT_TRUE(peer);
    }

    // Puts the text on the clipboard through xclip, and waits until xclip holds it.
    std::unique_ptr<test_support::Xclip> Offer(const std::string& text) {
        // Read before xclip starts: read afterwards, it could already be xclip's own window, and
        // the wait for a different owner would then fail.
        const unsigned long before = peer->ClipboardOwner();
        std::unique_ptr<test_support::Xclip> xclip = test_support::Xclip::Serve(text);
        EXPECT_TRUE(xclip);
        EXPECT_TRUE(peer->WaitForClipboardOwnerOtherThan(before));
        return xclip;
    }

    std::unique_ptr<test_support::X11Peer> peer;
};

TEST_P(PatternTransferE2eTest, AMegabytePastedAtThePointerCopiesBackAsTheSameCells) {
    const std::string text = megabytePlaintext();
    const PatternReading reading = readPattern(text);
    ASSERT_TRUE(reading.pattern) << reading.error;
    // Unequal x and y let a swap of the axes show up in the board and in the Pos line.
    const Cell target = {3, 4};
    const Cells placed = shifted(reading.pattern->cells, target);

    auto xclip = Offer(text);
    ASSERT_TRUE(pressKeys(onCell(target), "ctrl+v"));
    // xclip's exit is the sign that the text was fetched, so a paste that never asked for it fails
    // here and not only as a wrong board.
    EXPECT_TRUE(xclip->WaitForExit(kWaitBound)) << "the paste never read the clipboard";
    EXPECT_EQ(WaitForBoard("pasted", shownPart(placed)), "");

    ASSERT_TRUE(typeKeys("ctrl+c"));
    std::optional<std::string> copied;
    const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    // Until the program has answered with its copy, a read may give nothing or something short, so
    // anything under 1000 bytes is read again until the deadline. The loop reads at least once.
    do {
        copied = test_support::Xclip::Read();
    } while ((!copied || copied->size() < 1000) && std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(copied);
    // rfind from position 0 matches only at the very start. The size stays 1000 by 1000 because
    // the random cells reach all four sides of the square.
    EXPECT_EQ(copied->rfind("#CXRLE Pos=3,4\nx = 1000, y = 1000, rule = B3/S23\n", 0), 0u)
        << copied->substr(0, 80);
    const PatternReading back = readPattern(*copied);
    ASSERT_TRUE(back.pattern) << back.error;
    // Compared inside EXPECT_TRUE so that a failure does not print about half a million cells.
    EXPECT_TRUE(shifted(back.pattern->cells, target) == placed) << "the copy differs";
}

TEST_P(PatternTransferE2eTest, ARefusedPasteShowsAnAlertThatEscapeCloses) {
    // The first row is valid, but the q in the second is none of the b, o and $ that make up a
    // two-state pattern.
    auto xclip = Offer("x = 3, y = 2\nbo$2bq!\n");
    ASSERT_TRUE(pressKeys(onCell({5, 5}), "ctrl+v"));
    ASSERT_NE(WaitForWindow(kAlertTitle), 0ul);
    // Near the board window: across its middle, a quarter of the way down.
    const platform::PixelBuffer shot = Shot("alert");
    EXPECT_EQ(shot.Pixel(300, 300) & 0xffffff, kPanelPixel) << "no alert over the board";
    ASSERT_TRUE(typeKeys("Escape"));
    EXPECT_TRUE(WaitUntilClosed(kAlertTitle));
    // Nothing of the valid first row may be left behind: its live cell (1, 0) would have landed at
    // (6, 5).
    EXPECT_EQ(WaitForBoard("unchanged", {}), "");
}

TEST_P(PatternTransferE2eTest, AFileDroppedOnTheBoardLandsAtTheDropPoint) {
    const unsigned long board = WaitForWindow(kBoardTitle);
    ASSERT_NE(board, 0ul);
    const ScreenPoint where = onCell({20, 7});
    const test_support::X11Peer::DropOutcome outcome =
        peer->Drop(board, where.x, where.y,
                   {{"text/uri-list", "file://" PATTERN_CORPUS_DIR "/glider.rle\r\n"}});
    EXPECT_TRUE(outcome.accepted && outcome.finished);
    EXPECT_EQ(WaitForBoard("dropped", {{21, 7}, {22, 8}, {20, 9}, {21, 9}, {22, 9}}), "");
}

INSTANTIATE_TEST_SUITE_P(Desktops, PatternTransferE2eTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

} // namespace
} // namespace e2e
