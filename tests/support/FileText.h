// SPDX-License-Identifier: MIT
#pragma once

// A whole file's bytes as text: what a child process wrote to its output, say. Empty when the
// file cannot be read.

#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

inline std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace test_support
