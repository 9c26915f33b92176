/*
 * Runs the xclip program so that a separate process offers or reads the X clipboard. Serve puts
 * the text in a temporary file and spawns xclip on it; the returned object keeps the process id
 * and the file name. WaitForExit polls for the end of that process, and the destructor kills it if
 * it has not been seen to end, then deletes the file. Read needs no object.
 */
#include "tests/platform/server/Xclip.h"

#include "tests/platform/server/XvfbDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Returns the path of a new, uniquely named file, or an empty string if it cannot be created.
// Removing the file is up to the caller.
std::string temporary_file(const std::string& text) {
    char name[] = "/tmp/moxcel-xclip-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return {};
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    close(fd);
    return name;
}

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

bool Xclip::IsInstalled() {
    return run_command("command -v xclip >/dev/null 2>&1").status == 0;
}

std::unique_ptr<Xclip> Xclip::Serve(const std::string& text) {
    std::string file = temporary_file(text);
    if (file.empty())
        return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // With "-l 1" xclip exits after serving one paste, and "-quiet" keeps it in the foreground, so
    // the spawned id is the process that WaitForExit waits for.
    const char* arguments[] = {"xclip", "-selection", "clipboard",  "-i",   "-l",
                               "1",     "-quiet",     file.c_str(), nullptr};
    pid_t id = 0;
    const int failed =
        posix_spawnp(&id, "xclip", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::remove(file.c_str());
        return nullptr;
    }
    return std::unique_ptr<Xclip>(new Xclip(id, std::move(file)));
}

std::optional<std::string> Xclip::Read() {
    const std::string out = temporary_file("");
    const CommandResult result =
        run_command("timeout 10 xclip -selection clipboard -o > " + out + " 2>/dev/null");
    std::string text = contents(out);
    std::remove(out.c_str());
    // Both a failing xclip and the ten-second timeout end here; a successful read of empty text
    // still returns a string.
    if (result.status != 0)
        return std::nullopt;
    return text;
}

Xclip::~Xclip() {
    // Once WaitForExit has reaped the child, its id may belong to another process, so it must not
    // be signalled.
    if (!fEnded) {
        kill(fId, SIGKILL);
        waitpid(fId, nullptr, 0);
    }
    std::remove(fFile.c_str());
}

bool Xclip::WaitForExit(std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!fEnded) {
        int status = 0;
        // WNOHANG makes this return 0 while the child runs. Checking before the deadline gives
        // even a zero bound one look.
        if (waitpid(fId, &status, WNOHANG) == fId) {
            fEnded = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace platform
