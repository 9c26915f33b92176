// SPDX-License-Identifier: MIT
#pragma once

// A path in the temporary folder that no other test process uses. The same test may run at the
// same moment from another build of the same tree (a sanitizer's, another checkout's), and a
// file of a fixed name would then be truncated and written by both children at once.

#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace test_support {

// `stem` and `extension` with this process's id between them.
inline std::string own_temp_path(const std::string& stem, const std::string& extension) {
    return ::testing::TempDir() + stem + "-" + std::to_string(getpid()) + extension;
}

} // namespace test_support
