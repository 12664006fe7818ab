// The window's renderer, where a display can be opened (for example under Xvfb); skipped otherwise.
#include "engine/window_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/image.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using namespace tessellon::engine;

class WindowRendererTest : public tessellon::testing::EngineFixture {
protected:
    // A software window of the size, or none (and the test skipped) without a display.
    std::unique_ptr<WindowRenderer> SoftwareWindow(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        videoStarted_ = true;
        WindowPlace place;
        place.width = width;
        place.height = height;
        return WindowRenderer::Create("window_renderer_test", place, RendererChoice::Software);
    }
    void TearDown() override {
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineFixture::TearDown();
    }
    bool videoStarted_ = false;
};

uint32_t Rgb(Color c) {
    const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The software renderer's present does not wait for the display, so the loop must pace animated
// frames itself instead of running them as fast as it can.
TEST_F(WindowRendererTest, SoftwarePresentIsNotTakenForVsync) {
    auto window = SoftwareWindow(720, 1280);
    if (!window) GTEST_SKIP() << "no window";
    EXPECT_TRUE(window->software());
    EXPECT_FALSE(window->presentWaitsForDisplay());
}

// The window's own pixels in their own channel order: the bars beside a portrait canvas and the
// canvas itself in the background colour, with what is drawn on it.
TEST_F(WindowRendererTest, SoftwareWindowShowsBarsAndCanvasInTheBackgroundColour) {
    auto window = SoftwareWindow(900, 640);
    if (!window) GTEST_SKIP() << "no window";
    auto& canvas = Scene::CreateRoot("canvas");
    canvas.SetSizeDelta({Renderer::canvasWidth, Renderer::canvasHeight});
    auto& square = canvas.AddChild("square");
    square.SetSizeDelta({200, 200});
    square.AddComponent<Image>(nullptr, Color{1, 0, 0, 1});
    const std::string path = folder_.File("window.png");
    ASSERT_TRUE(window->SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    const auto at = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4) & 0xffffff;
    };
    const uint32_t background = Rgb(window->background);
    const int w = shot->w, h = shot->h;
    EXPECT_EQ(at(2, h / 2), background) << "the bar on the left";
    EXPECT_EQ(at(w - 3, h / 2), background) << "the bar on the right";
    EXPECT_EQ(at(w / 2, 5), background) << "the canvas";
    EXPECT_EQ(at(w / 2, h / 2), 0xff0000u) << "the square";
    SDL_FreeSurface(shot);
}

}  // namespace
