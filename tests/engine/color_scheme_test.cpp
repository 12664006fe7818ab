// The desktop's light or dark preference: the answers of the portal and of gsettings read as they
// come; the portal asked on a session bus of the test's own (dbus-daemon) where a stand-in portal
// answers as old and new portals do, or not at all; gsettings asked with a stand-in program on PATH
// (one that answers, fails, says nothing or hangs); and no bus, no program or a headless run
// giving no preference rather than an error.
#include "engine/color_scheme.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace tessellon::engine {
namespace {

using Preference = ColorScheme::Preference;

TEST(ColorScheme, ReadsTheAnswersOfThePortalAndOfGsettings) {
    EXPECT_EQ(ColorScheme::FromPortal(0), Preference::NONE);
    EXPECT_EQ(ColorScheme::FromPortal(1), Preference::DARK);
    EXPECT_EQ(ColorScheme::FromPortal(2), Preference::LIGHT);
    EXPECT_EQ(ColorScheme::FromPortal(7), Preference::NONE);
    struct Case {
        const char* text;
        Preference preference;
    };
    const Case cases[] = {
        {"'prefer-dark'\n", Preference::DARK}, {"'prefer-light'\n", Preference::LIGHT}, {"'default'\n", Preference::NONE},
        {"", Preference::NONE},                {"prefer-dark", Preference::NONE},       {"'prefer-darkest'\n", Preference::NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorScheme::FromGsettings(c.text), c.preference) << c.text;
}

// PATH and the session bus's variables set for one test, and put back after it.
class Environment {
public:
    void Set(const char* name, const std::string& value) {
        Keep(name);
        setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Keep(name);
        unsetenv(name);
    }
    ~Environment() {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)  // the latest change first, the first value last
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
    }

private:
    void Keep(const char* name) {
        const char* now = std::getenv(name);
        kept_.emplace_back(name, now ? std::optional<std::string>(now) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

class GsettingsTest : public ::testing::Test {
protected:
    // A stand-in gsettings that runs this shell text, alone on PATH.
    void StandIn(const std::string& body) {
        const std::string path = folder_.File("gsettings");
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        environment_.Set("PATH", folder_.path());
    }
    testing::TempFolder folder_;
    Environment environment_;
};

TEST_F(GsettingsTest, TheProgramsAnswerIsThePreference) {
    struct Case {
        const char* body;
        Preference preference;
    };
    const Case cases[] = {
        {"[ \"$1 $2 $3\" = 'get org.gnome.desktop.interface color-scheme' ] && echo \"'prefer-light'\"", Preference::LIGHT},
        {"echo \"'prefer-dark'\"", Preference::DARK},
        {"echo \"'default'\"", Preference::NONE},
        {"echo \"'prefer-light'\"; exit 1", Preference::NONE},  // a failing program's words do not count
        {"echo 'No such key \"color-scheme\"' >&2; exit 1", Preference::NONE},
        {"exit 0", Preference::NONE},
    };
    for (const Case& c : cases) {
        StandIn(c.body);
        EXPECT_EQ(ColorScheme::ReadGsettings(), c.preference) << c.body;
    }
}

TEST_F(GsettingsTest, AProgramThatHangsIsEndedAndGivesNoPreference) {
    StandIn("exec /bin/sleep 30");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ColorScheme::ReadGsettings(), Preference::NONE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(GsettingsTest, NoProgramNoBusNoPreference) {
    environment_.Set("PATH", folder_.path());  // no gsettings there
    EXPECT_EQ(ColorScheme::ReadGsettings(), Preference::NONE);
    environment_.Unset("DBUS_SESSION_BUS_ADDRESS");
    environment_.Set("XDG_RUNTIME_DIR", folder_.path());  // no bus socket there
    EXPECT_EQ(ColorScheme::ReadPortal(), Preference::NONE);
    environment_.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder_.File("no-bus"));
    EXPECT_EQ(ColorScheme::ReadPortal(), Preference::NONE);
}

extern "C" char** environ;

// A session bus of the test's own: dbus-daemon started directly, its address read from its output.
class PrivateBus {
public:
    PrivateBus() {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        char* const argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                              const_cast<char*>("--nofork"), const_cast<char*>("--print-address=1"), nullptr};
        if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        char c;
        while (pid_ && read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
        close(out[0]);
    }
    ~PrivateBus() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = 0;
    std::string address_;
};

// The settings portal on that bus, answering Read for the colour scheme with the value in one
// variant (the portals of today) or in two (older ones), or never answering.
class StandInPortal {
public:
    enum class Answer { ONE_VARIANT, TWO_VARIANTS, SILENCE };
    StandInPortal(const std::string& address, Answer answer, uint32_t value) : answer_(answer), value_(value) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (connection_ && dbus_bus_register(connection_, &error) &&
            dbus_bus_request_name(connection_, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            serving_ = std::thread([this] { Serve(); });
        dbus_error_free(&error);
    }
    ~StandInPortal() {
        stop_ = true;
        if (serving_.joinable()) serving_.join();
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    bool ready() const { return serving_.joinable(); }
    std::atomic<int> questions{0};  // Read calls for the colour scheme

private:
    void Serve() {
        while (!stop_ && dbus_connection_read_write(connection_, 20)) {
            while (DBusMessage* call = dbus_connection_pop_message(connection_)) {
                if (dbus_message_is_method_call(call, "org.freedesktop.portal.Settings", "Read")) Reply(call);
                dbus_message_unref(call);
            }
        }
    }
    void Reply(DBusMessage* call) {
        const char *space = nullptr, *key = nullptr;
        if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &space, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID) ||
            std::string(space) != "org.freedesktop.appearance" || std::string(key) != "color-scheme")
            return;
        ++questions;
        if (answer_ == Answer::SILENCE) return;
        DBusMessage* reply = dbus_message_new_method_return(call);
        DBusMessageIter top, outer, inner;
        dbus_message_iter_init_append(reply, &top);
        if (answer_ == Answer::TWO_VARIANTS) {
            dbus_message_iter_open_container(&top, DBUS_TYPE_VARIANT, "v", &outer);
            dbus_message_iter_open_container(&outer, DBUS_TYPE_VARIANT, "u", &inner);
            dbus_message_iter_append_basic(&inner, DBUS_TYPE_UINT32, &value_);
            dbus_message_iter_close_container(&outer, &inner);
            dbus_message_iter_close_container(&top, &outer);
        } else {
            dbus_message_iter_open_container(&top, DBUS_TYPE_VARIANT, "u", &outer);
            dbus_message_iter_append_basic(&outer, DBUS_TYPE_UINT32, &value_);
            dbus_message_iter_close_container(&top, &outer);
        }
        dbus_connection_send(connection_, reply, nullptr);
        dbus_connection_flush(connection_);
        dbus_message_unref(reply);
    }

    Answer answer_;
    uint32_t value_;
    DBusConnection* connection_ = nullptr;
    std::thread serving_;
    std::atomic<bool> stop_{false};
};

TEST(ColorSchemePortal, ThePortalsAnswerIsThePreference) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    Environment environment;
    environment.Set("DBUS_SESSION_BUS_ADDRESS", bus.address());
    EXPECT_EQ(ColorScheme::ReadPortal(), Preference::NONE);  // no portal on the bus
    struct Case {
        StandInPortal::Answer answer;
        uint32_t value;
        Preference preference;
    };
    const Case cases[] = {
        {StandInPortal::Answer::ONE_VARIANT, 2, Preference::LIGHT},  {StandInPortal::Answer::ONE_VARIANT, 1, Preference::DARK},
        {StandInPortal::Answer::ONE_VARIANT, 0, Preference::NONE},   {StandInPortal::Answer::TWO_VARIANTS, 2, Preference::LIGHT},
        {StandInPortal::Answer::TWO_VARIANTS, 1, Preference::DARK},  {StandInPortal::Answer::SILENCE, 2, Preference::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer) * 10 + static_cast<int>(c.value));
        StandInPortal portal(bus.address(), c.answer, c.value);
        ASSERT_TRUE(portal.ready());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ColorScheme::ReadPortal(), c.preference);
        EXPECT_EQ(portal.questions, 1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));  // a silent portal is given up
    }
}

class HeadlessColorSchemeTest : public testing::EngineFixture {};

TEST_F(HeadlessColorSchemeTest, AHeadlessRunAsksNoDesktop) {
    testing::TempFolder bin;
    const std::string path = bin.File("gsettings");
    std::ofstream(path) << "#!/bin/sh\necho \"'prefer-light'\"\n";
    chmod(path.c_str(), 0755);
    Environment environment;
    environment.Set("PATH", bin.path());
    EXPECT_EQ(ColorScheme::Read(), Preference::NONE);
}

}  // namespace
}  // namespace tessellon::engine
