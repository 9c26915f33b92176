// SPDX-License-Identifier: MIT
#include "platform/interface/private/FolderReading.h"

#include "platform/app/Message.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

bool is_folder(int folderFd, const dirent* entry) {
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat status {};
    return fstatat(folderFd, entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

void read_folder(const std::string& folder, const BMessenger& target, int32 readNumber,
                 const std::atomic<bool>& cancelled) {
    BMessage done(kFolderDone);
    done.AddInt32("read", readNumber);
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        done.AddString("error", std::strerror(errno));
        target.SendMessage(done);
        return;
    }
    BMessage batch(kFolderEntries);
    int32 count = 0;
    auto send = [&] {
        batch.AddInt32("read", readNumber);
        target.SendMessage(batch);
        batch = BMessage(kFolderEntries);
        count = 0;
    };
    errno = 0;
    while (!cancelled.load()) {
        const dirent* entry = readdir(listing);
        if (entry == nullptr) {
            if (errno != 0)
                done.AddString("error", std::strerror(errno));
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        batch.AddString("name", entry->d_name);
        batch.AddBool("folder", is_folder(dirfd(listing), entry));
        if (++count == kFolderBatch)
            send();
        errno = 0;
    }
    closedir(listing);
    if (cancelled.load())
        return;
    if (count > 0)
        send();
    target.SendMessage(done);
}

} // namespace

FolderReading::FolderReading(std::shared_ptr<std::atomic<bool>> cancelled)
    : fCancelled(std::move(cancelled)) {}

FolderReading::~FolderReading() {
    Cancel();
}

std::unique_ptr<FolderReading> FolderReading::Start(const std::string& folder, BMessenger target,
                                                    int32 readNumber) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread([folder, target, readNumber, cancelled] {
            read_folder(folder, target, readNumber, *cancelled);
        }).detach();
    } catch (const std::system_error&) {
        BMessage done(kFolderDone);
        done.AddInt32("read", readNumber);
        done.AddString("error", "no more threads");
        target.SendMessage(done);
    }
    return std::unique_ptr<FolderReading>(new FolderReading(std::move(cancelled)));
}

void FolderReading::Cancel() {
    fCancelled->store(true);
}

} // namespace platform
