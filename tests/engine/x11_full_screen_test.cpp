// Full screen on an X display without a window manager (a kiosk, a bare X session, Xvfb): nobody
// answers SDL's request there, so the window covers its display by itself, and goes back to its
// place after. Runs its own Xvfb; skipped where there is none.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/shared_library.h"
#include "engine/window_renderer.h"
#include "engine/x11_window_manager.h"
#include "support/engine_fixture.h"

// Last: Xlib's macros (None, True, ...) would break the headers above.
#include <SDL.h>
#include <SDL_syswm.h>

extern char** environ;

namespace {

using namespace tessellon::engine;

// An X display of 1024 x 768 with nothing else on it.
class BareDisplay {
public:
    BareDisplay() : number_(140 + static_cast<int>(getpid() % 700)) {  // test processes run side by side
        while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number_)) ||
               std::filesystem::exists("/tmp/.X" + std::to_string(number_) + "-lock"))
            ++number_;
        const std::string name = ":" + std::to_string(number_);
        const char* argv[] = {"Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            pid_ = 0;
            return;
        }
        for (int k = 0; k < 200 && !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number_)); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~BareDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool up() const { return pid_ > 0 && std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number_)); }
    std::string name() const { return ":" + std::to_string(number_); }

private:
    int number_;
    pid_t pid_ = 0;
};

// The window's place as the X server has it (not as SDL believes it).
struct Geometry {
    int x = -1, y = -1;
    unsigned w = 0, h = 0;
};
Geometry OnTheServer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Geometry g;
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return g;
    static const SharedLibrary x11{"libX11.so.6", "libX11.so"};
    int (*getGeometry)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    x11.Bind(getGeometry, "XGetGeometry");
    x11.Bind(sync, "XSync");
    if (!getGeometry || !sync) return g;
    sync(info.info.x11.display, False);
    Window root;
    unsigned border = 0, depth = 0;
    getGeometry(info.info.x11.display, info.info.x11.window, &root, &g.x, &g.y, &g.w, &g.h, &border, &depth);
    return g;
}

// The one window open.
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

class BareDisplayFullScreen : public tessellon::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!display_.up()) GTEST_SKIP() << "no Xvfb to run a bare X display";
        setenv("DISPLAY", display_.name().c_str(), 1);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_VideoInit("x11") != 0) GTEST_SKIP() << "no X11 video driver: " << SDL_GetError();
        started_ = true;
    }
    void TearDown() override {
        window_.reset();
        if (started_) SDL_VideoQuit();
        EngineFixture::TearDown();
    }
    // Lets the X server and SDL settle the window's last change.
    void Pump() {
        for (int k = 0; k < 20; ++k) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    BareDisplay display_;
    bool started_ = false;
    std::unique_ptr<WindowRenderer> window_;
};

TEST_F(BareDisplayFullScreen, TheWindowCoversTheDisplayAndGoesBack) {
    WindowPlace place;
    place.width = 400;
    place.height = 700;
    place.x = 100;
    place.y = 30;
    window_ = WindowRenderer::Create("full screen test", place, RendererChoice::Software);
    ASSERT_NE(window_, nullptr);
    SDL_Window* sdl = TheWindow();
    ASSERT_NE(sdl, nullptr);
    Pump();
    EXPECT_FALSE(X11WindowManager::Running(sdl));

    window_->SetFullscreen(true);
    Pump();
    Geometry g = OnTheServer(sdl);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.w, 1024u);
    EXPECT_EQ(g.h, 768u);
    EXPECT_FLOAT_EQ(window_->FitCanvas().y, 1280) << "the canvas follows the window, wider than tall";
    EXPECT_GT(window_->FitCanvas().x, 1280);
    const WindowPlace during = window_->Place();
    EXPECT_TRUE(during.fullscreen);
    EXPECT_EQ(during.width, 400) << "the place kept is the window's before full screen";
    EXPECT_EQ(during.height, 700);

    window_->SetFullscreen(false);
    Pump();
    g = OnTheServer(sdl);
    EXPECT_EQ(g.w, 400u);
    EXPECT_EQ(g.h, 700u);
    EXPECT_EQ(g.x, 100);
    EXPECT_EQ(g.y, 30);
    EXPECT_FALSE(window_->Place().fullscreen);
}

TEST_F(BareDisplayFullScreen, AWindowLeftInFullScreenOpensCoveringTheDisplay) {
    WindowPlace place;
    place.width = 400;
    place.height = 700;
    place.fullscreen = true;
    window_ = WindowRenderer::Create("full screen test", place, RendererChoice::Software);
    ASSERT_NE(window_, nullptr);
    Pump();
    const Geometry g = OnTheServer(TheWindow());
    EXPECT_EQ(g.w, 1024u);
    EXPECT_EQ(g.h, 768u);
    EXPECT_TRUE(window_->Place().fullscreen);
}

}  // namespace
