// Libraries opened when first needed: the first name that opens serves, a function binds by name,
// and a missing library or function leaves null behind a log line.
#include "engine/shared_library.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/engine_fixture.h"

namespace tessellon::engine {
namespace {

class SharedLibraryTest : public testing::EngineFixture {
protected:
    std::string LogText() const {
        std::ifstream in(folder_.File("tessellon.log"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SharedLibraryTest, TheFirstNameThatOpensServesAndItsFunctionsBind) {
    const SharedLibrary library{"libtessellon-no-such-library.so", "libSDL2_mixer-2.0.so.0"};
    ASSERT_TRUE(library.loaded());
    decltype(&Mix_Linked_Version) version = nullptr;
    library.Bind(version, "Mix_Linked_Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()->major, SDL_MIXER_MAJOR_VERSION);
    decltype(&Mix_Linked_Version) missing = version;
    library.Bind(missing, "Mix_NoSuchFunction");
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(LogText().find("has no Mix_NoSuchFunction"), std::string::npos);
}

TEST_F(SharedLibraryTest, AMissingLibraryBindsNothingAndSaysSo) {
    const SharedLibrary library{"libtessellon-no-such-library.so"};
    EXPECT_FALSE(library.loaded());
    decltype(&Mix_Linked_Version) version = &Mix_Linked_Version;
    library.Bind(version, "Mix_Linked_Version");
    EXPECT_EQ(version, nullptr);
    EXPECT_NE(LogText().find("cannot open the library libtessellon-no-such-library.so"), std::string::npos);
}

}  // namespace
}  // namespace tessellon::engine
