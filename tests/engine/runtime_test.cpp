// The runtime's start: a headless run takes SDL's dummy video driver for its own start only, so a
// window opened later in the same process (a benchmark's) gets the display's driver.
#include "engine/runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace tessellon {
namespace {

TEST(RuntimeStart, AHeadlessRunUsesTheDummyDriverAndLeavesTheEnvironmentAsItFoundIt) {
    const char* const key = "SDL_VIDEODRIVER";
    const char* found = std::getenv(key);
    const std::optional<std::string> before = found ? std::optional<std::string>(found) : std::nullopt;
    for (const std::optional<std::string>& chosen : {std::optional<std::string>(), std::optional<std::string>("dummy")}) {
        SCOPED_TRACE(chosen ? "chosen by the player" : "none chosen");
        if (chosen) setenv(key, chosen->c_str(), 1);
        else unsetenv(key);
        {
            testing::TempFolder folder;
            engine::RuntimeOptions options;
            options.headless = true;
            options.dataFolder = folder.path();
            engine::Runtime runtime(options);
            ASSERT_TRUE(runtime.ok());
            EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
        }
        const char* after = std::getenv(key);
        EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, chosen);
    }
    if (before) setenv(key, before->c_str(), 1);
    else unsetenv(key);
}

}  // namespace
}  // namespace tessellon
