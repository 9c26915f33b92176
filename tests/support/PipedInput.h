// SPDX-License-Identifier: MIT
#pragma once

// Standard input replaced by a pipe for an object's life, the test holding the writing end, so
// that a test can play a program that writes slowly, or never ends. The test's thread only.

#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace test_support {

class PipedInput {
public:
    PipedInput() {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        fSaved = dup(STDIN_FILENO);
        dup2(ends[0], STDIN_FILENO);
        close(ends[0]);
        fWriteEnd = ends[1];
    }
    ~PipedInput() {
        CloseWriteEnd();
        dup2(fSaved, STDIN_FILENO);
        close(fSaved);
    }
    PipedInput(const PipedInput&) = delete;
    PipedInput& operator=(const PipedInput&) = delete;

    void Write(const std::string& text) {
        EXPECT_EQ(write(fWriteEnd, text.data(), text.size()), ssize_t(text.size()));
    }
    // The end of the input, as the writer closing its end.
    void CloseWriteEnd() {
        if (fWriteEnd >= 0)
            close(fWriteEnd);
        fWriteEnd = -1;
    }

private:
    int fSaved = -1;
    int fWriteEnd = -1;
};

} // namespace test_support
