// SPDX-License-Identifier: MIT
// The tests' stand-in for the desktop portal's file chooser, on a private session bus: it owns
// org.freedesktop.portal.Desktop, writes each OpenFile, SaveFile and Request.Close it gets as
// one line to its log, and answers as its answer file says at the time of the call:
//   "choose PATH"   the file chosen, as a file:// URI
//   "cancel"        the user closed the dialog
//   "never"         no answer at all, as a dialog left open
// It prints "ready" once it owns the name.
// Usage: fake_portal <bus address> <log file> <answer file>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <dbus/dbus.h>

namespace {

std::string gLog, gAnswers;
int gRequests = 0;

void log_line(const std::string& line) {
    std::ofstream(gLog, std::ios::app) << line << std::endl;
}

std::string answer_now() {
    std::ifstream file(gAnswers);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string uri_of(const std::string& path) {
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (c == ' ' || c == '%' || c >= 0x80) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += char(c);
        }
    }
    return uri;
}

// A filter (sa(us)) as "name:pattern,pattern".
std::string read_filter(DBusMessageIter* structure) {
    DBusMessageIter fields, patterns;
    dbus_message_iter_recurse(structure, &fields);
    const char* name = "";
    dbus_message_iter_get_basic(&fields, &name);
    std::string text = std::string(name) + ":";
    dbus_message_iter_next(&fields);
    dbus_message_iter_recurse(&fields, &patterns);
    bool first = true;
    for (; dbus_message_iter_get_arg_type(&patterns) == DBUS_TYPE_STRUCT;
         dbus_message_iter_next(&patterns)) {
        DBusMessageIter item;
        dbus_message_iter_recurse(&patterns, &item);
        dbus_uint32_t kind = 0;
        dbus_message_iter_get_basic(&item, &kind);
        dbus_message_iter_next(&item);
        const char* pattern = "";
        dbus_message_iter_get_basic(&item, &pattern);
        text += (first ? "" : ",") + std::string(kind == 0 ? "" : "mime ") + pattern;
        first = false;
    }
    return text;
}

// The options a{sv} as " key=value" pieces.
std::string read_options(DBusMessageIter* options, std::string* token) {
    std::ostringstream text;
    DBusMessageIter entries;
    dbus_message_iter_recurse(options, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry, value;
        dbus_message_iter_recurse(&entries, &entry);
        const char* key = "";
        dbus_message_iter_get_basic(&entry, &key);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &value);
        const std::string name = key;
        text << ' ' << name << '=';
        if (name == "handle_token" || name == "current_name") {
            const char* s = "";
            dbus_message_iter_get_basic(&value, &s);
            text << s;
            if (name == "handle_token")
                *token = s;
        } else if (name == "modal") {
            dbus_bool_t b = FALSE;
            dbus_message_iter_get_basic(&value, &b);
            text << (b ? "true" : "false");
        } else if (name == "filters") {
            DBusMessageIter list;
            dbus_message_iter_recurse(&value, &list);
            bool first = true;
            for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT;
                 dbus_message_iter_next(&list)) {
                text << (first ? "" : ";") << read_filter(&list);
                first = false;
            }
        } else if (name == "current_filter") {
            text << read_filter(&value);
        } else if (name == "current_folder") {
            DBusMessageIter bytes;
            dbus_message_iter_recurse(&value, &bytes);
            const char* data = nullptr;
            int length = 0;
            dbus_message_iter_get_fixed_array(&bytes, &data, &length);
            // The portal's folders end in a NUL, which is shown as "\0".
            for (int i = 0; i < length; ++i)
                text << (data[i] == '\0' ? std::string("\\0") : std::string(1, data[i]));
        } else {
            text << '?';
        }
    }
    return text.str();
}

void respond(DBusConnection* bus, const char* sender, const std::string& handle,
             const std::string& answer) {
    DBusMessage* signal =
        dbus_message_new_signal(handle.c_str(), "org.freedesktop.portal.Request", "Response");
    dbus_message_set_destination(signal, sender);
    DBusMessageIter args, results, entry, variant, uris;
    dbus_message_iter_init_append(signal, &args);
    const bool chosen = answer.rfind("choose ", 0) == 0;
    const dbus_uint32_t response = chosen ? 0 : 1;
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &response);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &results);
    if (chosen) {
        const char* key = "uris";
        const std::string uri = uri_of(answer.substr(7));
        const char* value = uri.c_str();
        dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
        dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
        dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &value);
        dbus_message_iter_close_container(&variant, &uris);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&results, &entry);
    }
    dbus_message_iter_close_container(&args, &results);
    dbus_connection_send(bus, signal, nullptr);
    dbus_message_unref(signal);
}

DBusHandlerResult handle(DBusConnection* bus, DBusMessage* message, void*) {
    const char* member = dbus_message_get_member(message);
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL || member == nullptr)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const std::string name = member;
    if (dbus_message_is_method_call(message, "org.freedesktop.portal.Request", "Close")) {
        log_line("Close " + std::string(dbus_message_get_path(message)));
        DBusMessage* reply = dbus_message_new_method_return(message);
        dbus_connection_send(bus, reply, nullptr);
        dbus_message_unref(reply);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    if (!dbus_message_has_interface(message, "org.freedesktop.portal.FileChooser") ||
        (name != "OpenFile" && name != "SaveFile")) {
        DBusMessage* error = dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "no");
        dbus_connection_send(bus, error, nullptr);
        dbus_message_unref(error);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    const char* parent = "";
    const char* title = "";
    dbus_message_iter_get_basic(&args, &parent);
    dbus_message_iter_next(&args);
    dbus_message_iter_get_basic(&args, &title);
    dbus_message_iter_next(&args);
    std::string token = "t" + std::to_string(++gRequests);
    const std::string options = read_options(&args, &token);
    std::string sender = dbus_message_get_sender(message) + 1;
    for (char& c : sender)
        c = c == '.' ? '_' : c;
    const std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    // Read before the call shows in the log: a test that sees the call may set the next answer
    // at once, and this call must not take it.
    const std::string answer = answer_now();
    log_line(name + " parent=" + parent + " title=" + title + options);

    DBusMessage* reply = dbus_message_new_method_return(message);
    const char* path = handle.c_str();
    dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
    dbus_connection_send(bus, reply, nullptr);
    dbus_message_unref(reply);
    if (answer != "never")
        respond(bus, dbus_message_get_sender(message), handle, answer);
    return DBUS_HANDLER_RESULT_HANDLED;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fake_portal <bus address> <log file> <answer file>\n");
        return 2;
    }
    gLog = argv[2];
    gAnswers = argv[3];
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(argv[1], &error);
    if (bus == nullptr || !dbus_bus_register(bus, &error)) {
        std::fprintf(stderr, "fake_portal: %s\n", error.message);
        return 1;
    }
    dbus_connection_add_filter(bus, handle, nullptr, nullptr);
    if (dbus_bus_request_name(bus, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                              &error) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        std::fprintf(stderr, "fake_portal: cannot own the portal's name\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (dbus_connection_read_write_dispatch(bus, -1)) {
    }
    return 0;
}
