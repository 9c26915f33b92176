// SPDX-License-Identifier: MIT
// Every failure ends cleanly: each case runs the program's stand-in as a child process, in
// which something fails, and checks how the child ends, within a wide bound.

#include "tests/system/ScenarioRun.h"

#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using scenario::Output;

constexpr std::chrono::seconds kBound{60};

const std::string kNoThread = "no more threads (or no memory for one)";

struct FailureCase {
    const char* scenario;
    Output output;
    int status;
    std::string errors;
    // The exit says that lines of the output were lost, after the errors above.
    bool linesLost = false;
};

// The errors without their last line when that says how many output lines were lost; whether
// it did, with a count above 0.
bool takeLostLines(std::string& errors) {
    const size_t start = errors.rfind('\n', errors.size() >= 2 ? errors.size() - 2 : 0);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    unsigned long long lost = 0;
    int end = -1;
    const std::string line = errors.substr(from);
    if (std::sscanf(line.c_str(), "moxcel: %llu output lines could not be written\n%n", &lost,
                    &end) != 1 ||
        end != int(line.size()) || lost == 0)
        return false;
    errors.erase(from);
    return true;
}

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.scenario;
}

// Whether the line is, whole, one that the program writes.
bool isKnownLine(const std::string& line) {
    if (line == "MAKING ALIVE")
        return true;
    float left, top, right, bottom;
    unsigned long long dropped;
    int end = -1;
    if (std::sscanf(line.c_str(), "BRect(left %f, top %f, right %f, bottom %f)%n", &left, &top,
                    &right, &bottom, &end) == 4 &&
        end == int(line.size()))
        return true;
    end = -1;
    return std::sscanf(line.c_str(), "moxcel: %llu output lines dropped%n", &dropped, &end) == 1 &&
           end == int(line.size());
}

std::string unknownLines(const std::string& output) {
    std::string unknown;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!isKnownLine(line))
            unknown += "\"" + line + "\" ";
    }
    if (!output.empty() && output.back() != '\n')
        unknown += "(the last line is cut)";
    return unknown;
}

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, EndsCleanly) {
    const FailureCase& expected = GetParam();
    const scenario::Outcome outcome =
        scenario::run(FAILURE_SCENARIO_PATH, expected.scenario, expected.output, kBound);
    ASSERT_TRUE(outcome.ended) << "still running after " << kBound.count() << " s";
    EXPECT_EQ(outcome.status, expected.status) << outcome.errors;
    std::string errors = outcome.errors;
    EXPECT_EQ(takeLostLines(errors), expected.linesLost) << outcome.errors;
    EXPECT_EQ(errors, expected.errors);
    EXPECT_EQ(unknownLines(outcome.output), "");
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, FailureTest,
    ::testing::Values(
        // A closed standard output: the lines are dropped and the program goes on; its reader
        // chose to stop, and nothing says so.
        FailureCase{"closed-output", Output::ClosedPipe, 0, ""},
        // A standard output that nobody reads holds up no edit and no quit, and the lines it
        // did not take are counted as the program ends.
        FailureCase{"blocked-output", Output::BlockedPipe, 0, "", true},
        FailureCase{"stalled-display", Output::Discarded, 1,
                    "moxcel: the display gave no answer for 2 s while quitting; ending "
                    "without it\n"},
        FailureCase{"refused-chooser", Output::Discarded, 0,
                    "moxcel: cannot show the window \"Moxcel Pattern Select\": " + kNoThread +
                        "\n"},
        FailureCase{"refused-board-window", Output::Discarded, 1,
                    "moxcel: cannot show the window \"Moxcel\": " + kNoThread + "\n"},
        FailureCase{"out-of-memory-in-an-edit", Output::Discarded, 1, "moxcel: out of memory\n"},
        FailureCase{"out-of-memory-while-running", Output::Discarded, 1, "moxcel: out of memory\n"},
        FailureCase{"early-sigterm", Output::Discarded, 0, ""},
        FailureCase{"early-sigint", Output::Discarded, 0, ""}),
    [](const ::testing::TestParamInfo<FailureCase>& param) {
        std::string name = param.param.scenario;
        std::erase(name, '-');
        return name;
    });

} // namespace
