// SPDX-License-Identifier: MIT
#include "tests/support/Xclip.h"

#include "tests/support/FileText.h"
#include "tests/support/XvfbDisplay.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace test_support {

namespace {

// A new file holding `text`, or "" when none can be made.
std::string temporary_file(const std::string& text) {
    // mkstemp replaces the X's in this array, so afterwards it holds the real path.
    char name[] = "/tmp/moxcel-xclip-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return {};
    size_t written = 0;
    // write may take only part of the text, so the rest is offered again from where it stopped.
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    close(fd);
    return name;
}

} // namespace

bool Xclip::IsInstalled() {
    return run_command("command -v xclip >/dev/null 2>&1").status == 0;
}

std::unique_ptr<Xclip> Xclip::Serve(const std::string& text) {
    std::string file = temporary_file(text);
    if (file.empty())
        return nullptr;
    ChildProcess::Options options;
    options.program = "xclip";
    options.arguments = {"-selection", "clipboard", "-i", "-l", "1", "-quiet", file};
    std::string reason;
    std::unique_ptr<ChildProcess> process = ChildProcess::Start(options, &reason);
    if (!process) {
        std::remove(file.c_str());
        return nullptr;
    }
    // The file goes to the object because xclip opens it in its own time, perhaps after this
    // returns.
    return std::unique_ptr<Xclip>(new Xclip(std::move(process), std::move(file)));
}

std::optional<std::string> Xclip::Read() {
    const std::string out = temporary_file("");
    if (out.empty())
        return std::nullopt;
    ChildProcess::Options options;
    options.program = "xclip";
    options.arguments = {"-selection", "clipboard", "-o"};
    options.outputPath = out;
    std::string reason;
    std::optional<int> status;
    if (std::unique_ptr<ChildProcess> process = ChildProcess::Start(options, &reason))
        status = process->WaitForExit(std::chrono::seconds(10));
    std::string text = file_text(out);
    std::remove(out.c_str());
    // An empty status, from a failed start or a timeout, also differs from 0.
    if (status != 0)
        return std::nullopt;
    return text;
}

Xclip::~Xclip() {
    // The process goes first, so it is not left running without its file.
    fProcess.reset();
    std::remove(fFile.c_str());
}

bool Xclip::WaitForExit(std::chrono::seconds bound) {
    return fProcess->WaitForExit(bound).has_value();
}

} // namespace test_support
