// SPDX-License-Identifier: MIT
#pragma once

// Standard output captured by GoogleTest, for the diagnostic lines. Those leave through the
// platform's line writer, on a thread of its own, so the lines queued so far are let out before
// the capture starts and before it is read: each capture holds exactly the lines queued in it.

#include "platform/support/LineWriter.h"

#include <string>

#include <gtest/gtest.h>

inline void flushDiagnosticLines() {
    EXPECT_TRUE(platform::LineWriter::StandardOutput().Flush(10'000'000))
        << "the diagnostic lines did not leave in 10 s";
}

inline void captureOutput() {
    flushDiagnosticLines();
    testing::internal::CaptureStdout();
}

inline std::string capturedOutput() {
    flushDiagnosticLines();
    return testing::internal::GetCapturedStdout();
}
