// SPDX-License-Identifier: MIT
#include "platform/support/SafeSave.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int system_open(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, mode_t(mode));
}

long system_write(int fd, const void* bytes, unsigned long count) {
    return long(::write(fd, bytes, count));
}

SaveOutcome failure(int error) {
    return {false, std::strerror(error)};
}

// The file a save replaces: a symbolic link's target, so that the link stays a link.
std::string resolved_target(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name beside the target that nobody else uses; hidden, so a folder listing passes over it
// while the save runs.
std::string temporary_name(const std::string& folder, const std::string& name) {
    static std::atomic<unsigned> counter{0};
    thread_local std::minstd_rand random(std::random_device{}() ^ unsigned(getpid()));
    const unsigned salt = unsigned(random()) ^ (counter.fetch_add(1) << 20);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", salt);
    return folder + "/." + name + "." + suffix + ".tmp";
}

bool write_all(int fd, std::string_view bytes, int* error) {
    const SaveCalls& calls = save_calls();
    while (!bytes.empty()) {
        const long written = calls.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing and reports nothing can only be a full device.
            *error = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// The temporary file's mode, bytes and flush to the disk; 0, or the error that stopped it.
int fill_temporary(int fd, std::string_view bytes, std::optional<mode_t> mode) {
    if (mode && fchmod(fd, *mode) != 0)
        return errno;
    int error = 0;
    if (!write_all(fd, bytes, &error))
        return error;
    return save_calls().fsync(fd) == 0 ? 0 : errno;
}

// Once the rename is done the new bytes are the file; making the folder's entry durable is
// the last step, and a failure there does not undo a save that has taken place.
void flush_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SaveCalls system_save_calls() {
    return {system_open, system_write, ::fsync, ::rename};
}

SaveCalls& save_calls() {
    static SaveCalls calls = system_save_calls();
    return calls;
}

SaveOutcome save_file_safely(const std::string& path, std::string_view bytes) {
    const std::string target = resolved_target(path);
    struct stat old {};
    bool keepMode = false;
    if (stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return {false, "not a regular file"};
        keepMode = true;
    } else if (errno != ENOENT) {
        return failure(errno);
    }

    const std::string folder = folder_of(target);
    const SaveCalls& calls = save_calls();
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 64; ++attempt) {
        temporary = temporary_name(folder, name_of(target));
        fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        0666);
        if (fd < 0 && errno != EEXIST)
            return failure(errno);
    }
    if (fd < 0)
        return failure(EEXIST);

    int error = fill_temporary(
        fd, bytes, keepMode ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && calls.rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    const bool written = error == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    flush_folder(folder);
    return {true, {}};
}

} // namespace platform
