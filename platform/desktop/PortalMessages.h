// SPDX-License-Identifier: MIT
#pragma once

// The file chooser portal's messages, made and read with libdbus: the OpenFile or SaveFile
// call with its options, and the Request's Response with the chosen file. Used by the desktop
// file chooser's thread only.

#include "platform/desktop/DesktopFileChooser.h"

#include <optional>
#include <string>

struct DBusMessage;

namespace platform {

inline constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
inline constexpr const char* kPortalObject = "/org/freedesktop/portal/desktop";
inline constexpr const char* kFileChooserInterface = "org.freedesktop.portal.FileChooser";
inline constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";

// A new call of OpenFile or SaveFile (the caller unrefs it), naming `token` as its request's
// handle token and `parent` ("x11:…" or empty) as the window it stands over.
DBusMessage* make_file_chooser_call(const FileChooserRequest& request, const std::string& parent,
                                    const std::string& token);

// The object path the portal gives the request of `token` made by the connection whose unique
// bus name is `sender`.
std::string request_path(const std::string& sender, const std::string& token);

// What a Response signal says: B_OK with the path of the first file chosen, B_CANCELED, or
// B_ERROR when the portal failed or chose no local file.
struct ChooserResponse {
    status_t status = B_ERROR;
    std::string path;
};
ChooserResponse read_response(DBusMessage* signal);

// A file:// URI's local path, its escapes decoded; nothing for other URIs.
std::optional<std::string> local_path_of_uri(const std::string& uri);

} // namespace platform
