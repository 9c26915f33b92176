// SPDX-License-Identifier: MIT
// The desktop file chooser's thread: its queue, its private connection to the session bus, the
// poll() loop over the connection's descriptors, and the requests waiting for their answers.

#include "platform/desktop/DesktopFileChooser.h"

#include "platform/desktop/PortalMessages.h"
#include "platform/server/DisplayServer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <dbus/dbus.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

struct Asked {
    FileChooserRequest request;
    BMessage reply;
    BMessenger target;
};

// A request sent to the portal and not answered yet.
struct Waiting {
    Asked asked;
    dbus_uint32_t serial = 0;
    std::string handle;
    Clock::time_point deadline;
};

// The session bus's address: as set by a test, or as the environment gives it (with the
// per-user bus in the runtime folder as the fallback that libdbus itself would take).
std::optional<std::string> environment_bus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr)
        return *address != '\0' ? std::optional<std::string>(address) : std::nullopt;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return std::nullopt;
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    if (stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return std::nullopt;
    return "unix:path=" + socket;
}

class ChooserThread {
public:
    ChooserThread() : fWake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

    void Ask(Asked asked) {
        {
            std::lock_guard lock(fLock);
            fQueue.push_back(std::move(asked));
            StartOnce();
        }
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(fWake, &one, sizeof one);
    }

    void UseBus(std::optional<std::string> address) {
        std::lock_guard lock(fLock);
        fAddress = std::move(address);
        fAddressSet = true;
    }

    void SetAnswerBound(std::chrono::milliseconds bound) { fBound.store(bound); }

private:
    // Holding fLock.
    void StartOnce() {
        if (fStarted)
            return;
        fStarted = true;
        try {
            std::thread([this] { Run(); }).detach();
        } catch (const std::system_error&) {
            fStarted = false;
        }
    }

    void Run() {
        for (;;) {
            std::deque<Asked> asked;
            {
                std::lock_guard lock(fLock);
                asked.swap(fQueue);
            }
            for (Asked& one : asked)
                Send(std::move(one));
            Wait();
            Handle();
            EndOverdue();
        }
    }

    void Answer(const Asked& asked, status_t status, const std::string& path = {}) {
        BMessage answer(asked.reply);
        answer.AddInt32("status", status);
        if (status == B_OK)
            answer.AddString("path", path);
        asked.target.SendMessage(answer);
    }

    bool Connect() {
        if (fConnection != nullptr && dbus_connection_get_is_connected(fConnection))
            return true;
        Disconnect();
        std::optional<std::string> address;
        {
            std::lock_guard lock(fLock);
            address = fAddressSet ? fAddress : environment_bus();
        }
        if (!address)
            return false;
        DBusError error;
        dbus_error_init(&error);
        fConnection = dbus_connection_open_private(address->c_str(), &error);
        if (fConnection != nullptr && !dbus_bus_register(fConnection, &error)) {
            dbus_connection_close(fConnection);
            dbus_connection_unref(fConnection);
            fConnection = nullptr;
        }
        if (fConnection == nullptr) {
            dbus_error_free(&error);
            return false;
        }
        dbus_connection_set_exit_on_disconnect(fConnection, FALSE);
        dbus_connection_set_watch_functions(fConnection, AddWatch, RemoveWatch, ToggleWatch, this,
                                            nullptr);
        dbus_connection_add_filter(fConnection, Filter, this, nullptr);
        dbus_bus_add_match(fConnection,
                           "type='signal',interface='org.freedesktop.portal.Request',"
                           "member='Response'",
                           &error);
        dbus_error_free(&error);
        return true;
    }

    void Disconnect() {
        for (Waiting& waiting : fWaiting)
            Answer(waiting.asked, B_NAME_NOT_FOUND);
        fWaiting.clear();
        if (fConnection == nullptr)
            return;
        dbus_connection_close(fConnection);
        dbus_connection_unref(fConnection);
        fConnection = nullptr;
        fWatches.clear();
    }

    void Send(Asked asked) {
        if (!Connect()) {
            Answer(asked, B_NAME_NOT_FOUND);
            return;
        }
        const std::string token = "moxcel" + std::to_string(++fTokens);
        std::string parent;
        if (DisplayServer* server = DisplayServer::Get();
            server != nullptr && asked.request.parent > 0)
            parent = server->ExternalWindowHandle(asked.request.parent);
        DBusMessage* call = make_file_chooser_call(asked.request, parent, token);
        dbus_uint32_t serial = 0;
        if (call == nullptr || !dbus_connection_send(fConnection, call, &serial)) {
            if (call != nullptr)
                dbus_message_unref(call);
            Answer(asked, B_NAME_NOT_FOUND);
            return;
        }
        dbus_message_unref(call);
        dbus_connection_flush(fConnection);
        const char* unique = dbus_bus_get_unique_name(fConnection);
        fWaiting.push_back({std::move(asked), serial, request_path(unique ? unique : "", token),
                            Clock::now() + fBound.load()});
    }

    // Sleeps until the bus or a new request has something, or the nearest deadline.
    void Wait() {
        std::vector<pollfd> fds{{fWake, POLLIN, 0}};
        std::vector<DBusWatch*> watched;
        for (DBusWatch* watch : fWatches) {
            if (!dbus_watch_get_enabled(watch))
                continue;
            const unsigned flags = dbus_watch_get_flags(watch);
            short events = 0;
            if (flags & DBUS_WATCH_READABLE)
                events |= POLLIN;
            if (flags & DBUS_WATCH_WRITABLE)
                events |= POLLOUT;
            fds.push_back({dbus_watch_get_unix_fd(watch), events, 0});
            watched.push_back(watch);
        }
        int timeout = -1;
        if (!fWaiting.empty()) {
            Clock::time_point nearest = fWaiting.front().deadline;
            for (const Waiting& waiting : fWaiting)
                nearest = std::min(nearest, waiting.deadline);
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(nearest - Clock::now());
            timeout = int(std::clamp<int64_t>(left.count() + 1, 0, 60'000));
        }
        if (fConnection != nullptr &&
            dbus_connection_get_dispatch_status(fConnection) == DBUS_DISPATCH_DATA_REMAINS)
            timeout = 0;
        if (poll(fds.data(), fds.size(), timeout) < 0)
            return;
        if (fds[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t got = read(fWake, &count, sizeof count);
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            unsigned flags = 0;
            if (fds[i].revents & POLLIN)
                flags |= DBUS_WATCH_READABLE;
            if (fds[i].revents & POLLOUT)
                flags |= DBUS_WATCH_WRITABLE;
            if (fds[i].revents & POLLHUP)
                flags |= DBUS_WATCH_HANGUP;
            if (fds[i].revents & POLLERR)
                flags |= DBUS_WATCH_ERROR;
            // A watch handled before may have removed this one.
            if (flags != 0 &&
                std::find(fWatches.begin(), fWatches.end(), watched[i - 1]) != fWatches.end())
                dbus_watch_handle(watched[i - 1], flags);
        }
    }

    void Handle() {
        if (fConnection == nullptr)
            return;
        while (dbus_connection_dispatch(fConnection) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        if (!dbus_connection_get_is_connected(fConnection))
            Disconnect();
    }

    // The portal takes too long: the request is given up, and its dialog asked to close.
    void EndOverdue() {
        const Clock::time_point now = Clock::now();
        for (auto it = fWaiting.begin(); it != fWaiting.end();) {
            if (it->deadline > now) {
                ++it;
                continue;
            }
            if (fConnection != nullptr && !it->handle.empty()) {
                if (DBusMessage* close = dbus_message_new_method_call(
                        kPortalService, it->handle.c_str(), kRequestInterface, "Close")) {
                    dbus_message_set_no_reply(close, TRUE);
                    dbus_connection_send(fConnection, close, nullptr);
                    dbus_message_unref(close);
                    dbus_connection_flush(fConnection);
                }
            }
            Answer(it->asked, B_TIMED_OUT);
            it = fWaiting.erase(it);
        }
    }

    DBusHandlerResult Receive(DBusMessage* message) {
        const int type = dbus_message_get_type(message);
        if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
            const dbus_uint32_t serial = dbus_message_get_reply_serial(message);
            auto it = std::find_if(fWaiting.begin(), fWaiting.end(), [&](const Waiting& waiting) {
                return waiting.serial == serial;
            });
            if (it == fWaiting.end())
                return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
            const char* handle = nullptr;
            if (type == DBUS_MESSAGE_TYPE_ERROR ||
                !dbus_message_get_args(message, nullptr, DBUS_TYPE_OBJECT_PATH, &handle,
                                       DBUS_TYPE_INVALID)) {
                // No portal, or one without a file chooser: the caller offers its own.
                Answer(it->asked, B_NAME_NOT_FOUND);
                fWaiting.erase(it);
            } else {
                it->handle = handle;
            }
            return DBUS_HANDLER_RESULT_HANDLED;
        }
        if (type != DBUS_MESSAGE_TYPE_SIGNAL ||
            !dbus_message_is_signal(message, kRequestInterface, "Response"))
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        const char* path = dbus_message_get_path(message);
        auto it = std::find_if(fWaiting.begin(), fWaiting.end(), [&](const Waiting& waiting) {
            return path != nullptr && waiting.handle == path;
        });
        if (it == fWaiting.end())
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        const ChooserResponse response = read_response(message);
        // A portal that failed behaves as one that was cancelled: nothing is opened or saved.
        Answer(it->asked, response.status == B_OK ? B_OK : B_CANCELED, response.path);
        fWaiting.erase(it);
        return DBUS_HANDLER_RESULT_HANDLED;
    }

    static DBusHandlerResult Filter(DBusConnection*, DBusMessage* message, void* self) {
        return static_cast<ChooserThread*>(self)->Receive(message);
    }
    static dbus_bool_t AddWatch(DBusWatch* watch, void* self) {
        static_cast<ChooserThread*>(self)->fWatches.push_back(watch);
        return TRUE;
    }
    static void RemoveWatch(DBusWatch* watch, void* self) {
        auto& watches = static_cast<ChooserThread*>(self)->fWatches;
        watches.erase(std::remove(watches.begin(), watches.end(), watch), watches.end());
    }
    static void ToggleWatch(DBusWatch*, void*) {}

    // fLock guards the queue and the bus's address; everything else is the thread's own.
    std::mutex fLock;
    std::deque<Asked> fQueue;
    std::optional<std::string> fAddress;
    bool fAddressSet = false;
    bool fStarted = false;
    std::atomic<std::chrono::milliseconds> fBound{std::chrono::minutes(10)};
    const int fWake;

    DBusConnection* fConnection = nullptr;
    std::vector<DBusWatch*> fWatches;
    std::vector<Waiting> fWaiting;
    uint32 fTokens = 0;
};

// Never destroyed: the thread may still run while the process exits.
ChooserThread& chooser_thread() {
    static ChooserThread* thread = new ChooserThread;
    return *thread;
}

} // namespace

void DesktopFileChooser::Ask(const FileChooserRequest& request, const BMessage& reply,
                             const BMessenger& target) {
    chooser_thread().Ask({request, reply, target});
}

void DesktopFileChooser::UseBus(const std::string& address) {
    chooser_thread().UseBus(address.empty() ? std::nullopt : std::optional<std::string>(address));
}

void DesktopFileChooser::SetAnswerBound(std::chrono::milliseconds bound) {
    chooser_thread().SetAnswerBound(bound);
}

} // namespace platform
