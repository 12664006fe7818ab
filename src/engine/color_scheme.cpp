/*
 * Asks the desktop whether it prefers dark or light, over D-Bus first and through a child process
 * second. AskAhead puts the question's state in the static ahead_: the portal's answer, or a
 * running gsettings child with its pipe. Read calls AskAhead itself, so an earlier call is
 * optional, then collects the child if there is one and empties ahead_; Abandon empties it without
 * using the answer. A child from StartGsettings has to go through FinishGsettings once, which
 * closes the pipe and reaps the process. No lock guards ahead_.
 */
#include "engine/color_scheme.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/shared_library.h"

extern char** environ;

namespace tessellon::engine {
namespace {

constexpr int kPortalTimeoutMs = 300;
constexpr int kGsettingsTimeoutMs = 500;

// The libdbus functions the portal's question needs.
struct DBus {
    // decltype does not evaluate its operand, so each pointer takes its exact signature from the
    // header without the program linking against libdbus.
    decltype(&dbus_error_init) error_init = nullptr;
    decltype(&dbus_error_free) error_free = nullptr;
    decltype(&dbus_connection_open_private) open_private = nullptr;
    decltype(&dbus_bus_register) bus_register = nullptr;
    decltype(&dbus_connection_close) close = nullptr;
    decltype(&dbus_connection_unref) connection_unref = nullptr;
    decltype(&dbus_message_new_method_call) new_method_call = nullptr;
    decltype(&dbus_message_append_args) append_args = nullptr;
    decltype(&dbus_connection_send_with_reply_and_block) send_and_block = nullptr;
    decltype(&dbus_message_unref) message_unref = nullptr;
    decltype(&dbus_message_iter_init) iter_init = nullptr;
    decltype(&dbus_message_iter_get_arg_type) iter_type = nullptr;
    decltype(&dbus_message_iter_recurse) iter_recurse = nullptr;
    decltype(&dbus_message_iter_get_basic) iter_basic = nullptr;

    // The pointers start as null, and ReadPortal calls none of them unless every one was bound.
    bool complete() const {
        return error_init && error_free && open_private && bus_register && close && connection_unref &&
               new_method_call && append_args && send_and_block && message_unref && iter_init && iter_type &&
               iter_recurse && iter_basic;
    }
};

// Both statics are set up once, on the first call. The library comes first because the lambda
// binds from it, and it is static so that it outlives this call as the pointers do.
const DBus& Library() {
    static const SharedLibrary library{"libdbus-1.so.3", "libdbus-1.so"};
    static const DBus dbus = [] {
        DBus d;
        library.Bind(d.error_init, "dbus_error_init");
        library.Bind(d.error_free, "dbus_error_free");
        library.Bind(d.open_private, "dbus_connection_open_private");
        library.Bind(d.bus_register, "dbus_bus_register");
        library.Bind(d.close, "dbus_connection_close");
        library.Bind(d.connection_unref, "dbus_connection_unref");
        library.Bind(d.new_method_call, "dbus_message_new_method_call");
        library.Bind(d.append_args, "dbus_message_append_args");
        library.Bind(d.send_and_block, "dbus_connection_send_with_reply_and_block");
        library.Bind(d.message_unref, "dbus_message_unref");
        library.Bind(d.iter_init, "dbus_message_iter_init");
        library.Bind(d.iter_type, "dbus_message_iter_get_arg_type");
        library.Bind(d.iter_recurse, "dbus_message_iter_recurse");
        library.Bind(d.iter_basic, "dbus_message_iter_get_basic");
        return d;
    }();
    return dbus;
}

// The session bus's address as the session gives it; no bus is started to answer.
std::string SessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        // Checked first so that an address is made up only for a socket that is there:
        // /run/user/1000 gives unix:path=/run/user/1000/bus.
        if (access(socket.c_str(), F_OK) == 0) return "unix:path=" + socket;
    }
    return "";
}

// The portal answers Read with a variant holding the value (older portals wrap it in a second one).
ColorScheme::Preference ReadReply(const DBus& d, DBusMessage* reply) {
    DBusMessageIter levels[3];
    if (!d.iter_init(reply, &levels[0])) return ColorScheme::Preference::NONE;
    int k = 0;
    // Each round steps into one variant: a value wrapped once is found at levels[1], wrapped twice
    // at levels[2]. The bound on k keeps the recursion inside the three iterators.
    while (k < 2 && d.iter_type(&levels[k]) == DBUS_TYPE_VARIANT) {
        d.iter_recurse(&levels[k], &levels[k + 1]);
        ++k;
    }
    // iter_basic writes as many bytes as the type it finds needs, so anything but a 32-bit number
    // must be turned away before it writes into value.
    if (d.iter_type(&levels[k]) != DBUS_TYPE_UINT32) return ColorScheme::Preference::NONE;
    dbus_uint32_t value = 0;
    d.iter_basic(&levels[k], &value);
    return ColorScheme::FromPortal(value);
}

}  // namespace

ColorScheme::Preference ColorScheme::Read() {
    const Runtime* runtime = Runtime::Current();
    if (!runtime || runtime->options().headless) return Preference::NONE;
    AskAhead();
    Preference preference = ahead_.portal;
    // A portal that answers "no preference" also ends up as NONE, so gsettings is asked then too.
    // When the portal did answer dark or light, no child was started and there is nothing to
    // collect.
    if (preference == Preference::NONE) preference = FinishGsettings(ahead_.gsettings);
    // Emptied so that the next Read asks afresh and a child already reaped is not finished a
    // second time.
    ahead_ = {};
    Log::Info(std::string("the desktop's colour scheme: ") + Name(preference));
    return preference;
}

ColorScheme::Preference ColorScheme::ReadPortal() {
    const std::string address = SessionBus();
    if (address.empty()) return Preference::NONE;
    const DBus& d = Library();
    if (!d.complete()) return Preference::NONE;
    DBusError error;
    d.error_init(&error);
    Preference preference = Preference::NONE;
    DBusConnection* connection = d.open_private(address.c_str(), &error);
    // A connection opened by address has to register with the bus before it may send calls. Each
    // step runs only if the one before succeeded, so the error passed on is still unset, as
    // libdbus requires.
    if (connection && d.bus_register(connection, &error)) {
        if (DBusMessage* call = d.new_method_call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                  "org.freedesktop.portal.Settings", "Read")) {
            const char* space = "org.freedesktop.appearance";
            const char* key = "color-scheme";
            if (d.append_args(call, DBUS_TYPE_STRING, &space, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID))
                if (DBusMessage* reply = d.send_and_block(connection, call, kPortalTimeoutMs, &error)) {
                    preference = ReadReply(d, reply);
                    d.message_unref(reply);
                }
            d.message_unref(call);
        }
    }
    if (connection) {
        // libdbus wants a private connection closed before its last reference is dropped.
        d.close(connection);
        d.connection_unref(connection);
    }
    d.error_free(&error);
    return preference;
}

namespace {

// The steady clock keeps a change of the system time from moving the deadline.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ColorScheme::Question ColorScheme::ahead_;

void ColorScheme::AskAhead() {
    const Runtime* runtime = Runtime::Current();
    if (!runtime || runtime->options().headless || ahead_.asked) return;
    ahead_.asked = true;
    ahead_.portal = ReadPortal();
    if (ahead_.portal == Preference::NONE) ahead_.gsettings = StartGsettings();
}

void ColorScheme::Abandon() {
    // The test matters because kill with pid 0 would signal the program's own process group.
    // Killing first ends the output, so FinishGsettings need not wait for an answer.
    if (ahead_.gsettings.pid > 0) kill(ahead_.gsettings.pid, SIGKILL);
    FinishGsettings(ahead_.gsettings);
    ahead_ = {};
}

ColorScheme::Preference ColorScheme::ReadGsettings() { return FinishGsettings(StartGsettings()); }

// gsettings with its output through a pipe.
ColorScheme::Asked ColorScheme::StartGsettings() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char* const argv[] = {const_cast<char*>("gsettings"), const_cast<char*>("get"),
                          const_cast<char*>("org.gnome.desktop.interface"), const_cast<char*>("color-scheme"), nullptr};
    pid_t child = 0;
    const bool started = posix_spawnp(&child, "gsettings", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end stayed open, read would not see the end of the output after
    // the child exits.
    close(out[1]);
    if (!started) {
        close(out[0]);
        return {};
    }
    return {child, out[0], NowMs() + kGsettingsTimeoutMs};
}

// Its answer; one that has not answered by its deadline is ended.
ColorScheme::Preference ColorScheme::FinishGsettings(Asked asked) {
    // An output of -1 means no child was started. Going on would call waitpid with pid 0, which
    // waits for any child of the process group.
    if (asked.output < 0) return Preference::NONE;
    std::string text;
    char buffer[256];
    for (;;) {
        const int64_t left = asked.deadlineMs - NowMs();
        pollfd ready{asked.output, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) {
            kill(asked.pid, SIGKILL);
            text.clear();
            break;
        }
        const ssize_t n = read(asked.output, buffer, sizeof buffer);
        if (n <= 0) break;
        // Tested before appending, so the text can reach 4095 + 256 = 4351 bytes at most. Further
        // output is read and dropped, which keeps the child from blocking on a full pipe.
        if (text.size() < 4096) text.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    waitpid(asked.pid, &status, 0);
    // A child that was killed or reported an error has given no answer, and FromGsettings turns
    // the empty text into NONE.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
    close(asked.output);
    return FromGsettings(text);
}

}  // namespace tessellon::engine
