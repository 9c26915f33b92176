// SPDX-License-Identifier: MIT
#include "platform/desktop/PortalMessages.h"

#include <cctype>
#include <functional>

#include <dbus/dbus.h>

namespace platform {

namespace {

using Filler = std::function<void(DBusMessageIter*)>;

void append_string(DBusMessageIter* iter, const std::string& text) {
    const char* value = text.c_str();
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
}

// One entry of the options, a{sv}: the key, and the variant that `fill` writes.
void append_option(DBusMessageIter* options, const char* key, const char* signature,
                   const Filler& fill) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    fill(&variant);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(options, &entry);
}

// A filter, (sa(us)): its name and its patterns, each a glob (0).
void append_filter(DBusMessageIter* iter, const FileChooserFilter& filter) {
    DBusMessageIter structure, patterns;
    dbus_message_iter_open_container(iter, DBUS_TYPE_STRUCT, nullptr, &structure);
    append_string(&structure, filter.name);
    dbus_message_iter_open_container(&structure, DBUS_TYPE_ARRAY, "(us)", &patterns);
    for (const std::string& pattern : filter.patterns) {
        DBusMessageIter item;
        const dbus_uint32_t glob = 0;
        dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &item);
        dbus_message_iter_append_basic(&item, DBUS_TYPE_UINT32, &glob);
        append_string(&item, pattern);
        dbus_message_iter_close_container(&patterns, &item);
    }
    dbus_message_iter_close_container(&structure, &patterns);
    dbus_message_iter_close_container(iter, &structure);
}

// A folder as the portal takes it: its bytes with a NUL at the end.
void append_folder(DBusMessageIter* iter, const std::string& folder) {
    DBusMessageIter bytes;
    dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "y", &bytes);
    const char* data = folder.c_str();
    dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, int(folder.size() + 1));
    dbus_message_iter_close_container(iter, &bytes);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(uint8(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

DBusMessage* make_file_chooser_call(const FileChooserRequest& request, const std::string& parent,
                                    const std::string& token) {
    DBusMessage* call =
        dbus_message_new_method_call(kPortalService, kPortalObject, kFileChooserInterface,
                                     request.save ? "SaveFile" : "OpenFile");
    if (call == nullptr)
        return nullptr;
    DBusMessageIter args, options;
    dbus_message_iter_init_append(call, &args);
    append_string(&args, parent);
    append_string(&args, request.title);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
    append_option(&options, "handle_token", "s",
                  [&](DBusMessageIter* value) { append_string(value, token); });
    append_option(&options, "modal", "b", [](DBusMessageIter* value) {
        const dbus_bool_t modal = TRUE;
        dbus_message_iter_append_basic(value, DBUS_TYPE_BOOLEAN, &modal);
    });
    if (!request.filters.empty()) {
        append_option(&options, "filters", "a(sa(us))", [&](DBusMessageIter* value) {
            DBusMessageIter list;
            dbus_message_iter_open_container(value, DBUS_TYPE_ARRAY, "(sa(us))", &list);
            for (const FileChooserFilter& filter : request.filters)
                append_filter(&list, filter);
            dbus_message_iter_close_container(value, &list);
        });
        append_option(&options, "current_filter", "(sa(us))", [&](DBusMessageIter* value) {
            append_filter(value, request.filters.front());
        });
    }
    if (!request.folder.empty()) {
        append_option(&options, "current_folder", "ay",
                      [&](DBusMessageIter* value) { append_folder(value, request.folder); });
    }
    if (request.save && !request.name.empty()) {
        append_option(&options, "current_name", "s",
                      [&](DBusMessageIter* value) { append_string(value, request.name); });
    }
    dbus_message_iter_close_container(&args, &options);
    return call;
}

std::string request_path(const std::string& sender, const std::string& token) {
    std::string name = sender.empty() || sender.front() != ':' ? sender : sender.substr(1);
    for (char& c : name) {
        if (c == '.')
            c = '_';
    }
    return std::string(kPortalObject) + "/request/" + name + "/" + token;
}

std::optional<std::string> local_path_of_uri(const std::string& uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    // "file:///path" or "file://host/path": the path starts at the first slash after the host.
    const std::size_t start = uri.find('/', scheme.size());
    if (start == std::string::npos)
        return std::nullopt;
    std::string path;
    for (std::size_t i = start; i < uri.size(); ++i) {
        if (uri[i] == '%' && i + 2 < uri.size() && hex_value(uri[i + 1]) >= 0 &&
            hex_value(uri[i + 2]) >= 0) {
            path.push_back(char(hex_value(uri[i + 1]) * 16 + hex_value(uri[i + 2])));
            i += 2;
        } else {
            path.push_back(uri[i]);
        }
    }
    return path;
}

ChooserResponse read_response(DBusMessage* signal) {
    DBusMessageIter args;
    if (!dbus_message_iter_init(signal, &args) ||
        dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32)
        return {};
    dbus_uint32_t response = 2;
    dbus_message_iter_get_basic(&args, &response);
    if (response == 1)
        return {B_CANCELED, {}};
    if (response != 0 || !dbus_message_iter_next(&args) ||
        dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
        return {};
    DBusMessageIter results;
    dbus_message_iter_recurse(&args, &results);
    for (; dbus_message_iter_get_arg_type(&results) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&results)) {
        DBusMessageIter entry, variant, uris;
        dbus_message_iter_recurse(&results, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry))
            continue;
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY)
            continue;
        dbus_message_iter_recurse(&variant, &uris);
        if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING)
            continue;
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        if (std::optional<std::string> path = local_path_of_uri(uri))
            return {B_OK, *path};
    }
    return {};
}

} // namespace platform
