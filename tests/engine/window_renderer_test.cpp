// The window's renderer, where a display can be opened (for example under Xvfb); skipped otherwise.
#include "engine/window_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using namespace tessellon::engine;

class WindowRendererTest : public tessellon::testing::EngineFixture {};

// The software renderer's present does not wait for the display, so the loop must pace animated
// frames itself instead of running them as fast as it can.
TEST_F(WindowRendererTest, SoftwarePresentIsNotTakenForVsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display";
    auto window = WindowRenderer::Create("window_renderer_test", {}, RendererChoice::Software);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window";
    }
    EXPECT_TRUE(window->software());
    EXPECT_FALSE(window->presentWaitsForDisplay());
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
