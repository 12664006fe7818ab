/*
 * Opens an SDL window with a GPU or software renderer for it, and moves that window in and out of
 * full screen. Create chooses the kind of renderer and Open does the SDL work, so a failure there
 * reaches the caller as nullptr. SetFullscreen either asks SDL or goes through CoverDisplay;
 * covering_ records the second way, and Place then answers from uncovered_ instead of the live
 * window.
 */
#include "engine/window_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/log.h"
#include "engine/png_file.h"
#include "engine/x11_window_manager.h"

namespace tessellon::engine {

// A missing or unreadable /dev/dri yields no entries rather than an exception, so it counts as no
// GPU. A node such as renderD128 counts, card0 does not.
bool WindowRenderer::HasGpu() {
#ifdef __EMSCRIPTEN__
    return true;  // WebGL: SDL's software renderer in a browser swaps red and blue and ignores the pixel ratio
#endif
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, const WindowPlace& place,
                                                       RendererChoice choice) {
    const bool gpu = choice == RendererChoice::Gpu || (choice == RendererChoice::Auto && HasGpu());
    // Set before the window exists: the software renderer then draws into the window's own pixels
    // instead of going through a (software) GL context.
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<WindowRenderer> r(new WindowRenderer());
    // When Open fails, r still owns the half-opened object, and its destructor destroys a window
    // already made.
    if (!r->Open(title, place, gpu)) return nullptr;
    return r;
}

bool WindowRenderer::Open(const std::string& title, const WindowPlace& place, bool gpu) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // An unset x or y centres the window on that axis. A stored size of 300 by 700 opens as 360 by
    // 700.
    window_ = SDL_CreateWindow(title.c_str(), place.x.value_or(SDL_WINDOWPOS_CENTERED),
                               place.y.value_or(SDL_WINDOWPOS_CENTERED), std::max(place.width, minimumWidth),
                               std::max(place.height, minimumHeight), flags);
    if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, minimumWidth, minimumHeight);
    if (place.fullscreen) SetFullscreen(true);
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = nullptr;
    if (gpu) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Also the fallback when a GPU renderer was asked for but could not be created.
    if (!renderer) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!Attach(renderer, SDL_GetWindowPixelFormat(window_))) return false;
    SDL_DisplayMode mode;
    // An unknown rate is reported as 0; refresh_ then keeps its default of 60.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) refresh_ = mode.refresh_rate;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // SDL's software renderer lists vsync among its flags, yet its present never waits for
        // the display: the loop keeps to the display's rate itself then.
        vsync_ = !software() && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("drawing with the ") + info.name + " renderer");
    }
    return true;
}

WindowRenderer::~WindowRenderer() {
    // The window must outlive what draws into it, so Release comes first.
    Release();
    if (window_) SDL_DestroyWindow(window_);
}

WindowPlace WindowRenderer::Place() const {
    WindowPlace place;
    SDL_GetWindowSize(window_, &place.width, &place.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    place.x = x;
    place.y = y;
    place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // While the window covers its display, its live size and position are the display's. Returning
    // the place from before lets a caller that stores it reopen the window at its former size.
    if (!covering_) return place;
    WindowPlace before = uncovered_;
    before.fullscreen = true;
    return before;
}

void WindowRenderer::SetFullscreen(bool on) {
    // covering_ is tested first so that a window covered by CoverDisplay is also uncovered by it,
    // even if a window manager has started since.
    if (covering_ || (on && !X11WindowManager::Running(window_))) {
        CoverDisplay(on);
        return;
    }
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowRenderer::CoverDisplay(bool on) {
    if (on == covering_) return;
    if (on) {
        // Taken before the window changes and while covering_ is still false, so Place reads the
        // live window. If the display's bounds are then not found, covering_ stays false and the
        // window is left alone.
        uncovered_ = Place();
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
            Log::Warning(std::string("cannot find the display to cover: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, uncovered_.width, uncovered_.height);
        SDL_SetWindowPosition(window_, uncovered_.x.value_or(SDL_WINDOWPOS_CENTERED), uncovered_.y.value_or(SDL_WINDOWPOS_CENTERED));
    }
    covering_ = on;
}

void WindowRenderer::SetIcon(const std::string& pngPath) {
    SDL_Surface* icon = PngFile::Load(pngPath);
    if (!icon) {
        Log::Warning("cannot load the window icon " + pngPath + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface is freed here.
    SDL_FreeSurface(icon);
}

// A display that does not tell its density is taken for a desktop monitor's usual 96 dpi.
ScreenMetrics WindowRenderer::Screen() const {
    // SDL answers a negative index on failure; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    ScreenMetrics screen{0, 0, 96};
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0) {
        screen.width = bounds.w;
        screen.height = bounds.h;
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) screen.dpi = dpi;
    return screen;
}

// The surface belongs to the window: callers must not free it, and must fetch it again after a
// resize.
SDL_Surface* WindowRenderer::OutputSurface() { return SDL_GetWindowSurface(window_); }

// An output 720 pixels wide in a window of 360 points gives 2. A width of 0 gives 1, avoiding a
// division by zero.
float WindowRenderer::PixelsPerPoint() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? static_cast<float>(outputWidth()) / ww : 1;
}

}  // namespace tessellon::engine
