// The desktop's light or dark preference: the answers of the portal and of gsettings read as they
// come, gsettings asked with a stand-in program on PATH (one that answers, fails, says nothing or
// hangs), and no bus, no program or a headless run giving no preference rather than an error.
#include "engine/color_scheme.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
