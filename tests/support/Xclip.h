// SPDX-License-Identifier: MIT
#pragma once

// xclip, run by the test as a person runs it, in a process the test owns: it serves one
// request for the clipboard (-l 1) and stays in the foreground (-quiet), or prints what the
// clipboard holds. The test's thread only.

#include "tests/support/ChildProcess.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace test_support {

class Xclip {
public:
    static bool IsInstalled();
    // Puts `text` on the clipboard for one reader. Null when xclip cannot be started.
    static std::unique_ptr<Xclip> Serve(const std::string& text);
    // What `xclip -o` prints for the clipboard, or nothing when it fails or takes over ten
    // seconds.
    static std::optional<std::string> Read();

    Xclip(const Xclip&) = delete;
    Xclip& operator=(const Xclip&) = delete;
    // Kills it if it still runs.
    ~Xclip();

    // Whether it ended by itself within the bound.
    bool WaitForExit(std::chrono::seconds bound);

private:
    Xclip(std::unique_ptr<ChildProcess> process, std::string file)
        : fProcess(std::move(process)), fFile(std::move(file)) {}

    std::unique_ptr<ChildProcess> fProcess;
    std::string fFile;
};

} // namespace test_support
