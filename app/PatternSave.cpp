// SPDX-License-Identifier: MIT
#include "app/PatternSave.h"

#include "platform/support/SafeSave.h"

#include <system_error>
#include <thread>

#include <sys/stat.h>

namespace {

void save(const SaveRequest& request, BMessage answer, const BMessenger& target) {
    answer.AddString("path", request.path);
    struct stat status {};
    if (request.askBeforeReplacing && lstat(request.path.c_str(), &status) == 0) {
        answer.AddBool("exists", true);
    } else {
        const platform::SaveOutcome outcome =
            platform::save_file_safely(request.path, request.text);
        if (outcome.saved)
            answer.AddBool("saved", true);
        else
            answer.AddString("error", outcome.error);
    }
    target.SendMessage(answer);
}

} // namespace

void startSave(SaveRequest request, const BMessage& reply, const BMessenger& target) {
    try {
        std::thread([request = std::move(request), reply, target] {
            save(request, reply, target);
        }).detach();
    } catch (const std::system_error&) {
        BMessage answer(reply);
        answer.AddString("path", request.path);
        answer.AddString("error", "no thread could be had for the save");
        target.SendMessage(answer);
    }
}

std::string withPatternExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A leading dot names a hidden file; it is no extension.
    if (dot != std::string::npos && dot > nameStart && dot + 1 < path.size())
        return path;
    return path + (path.size() > nameStart + 1 && path.back() == '.' ? "rle" : ".rle");
}
