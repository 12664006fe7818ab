#pragma once
// The windowed benchmarks measure a real window: one on the display's own video driver (X11 or
// Wayland, under Xvfb on a machine without a screen). SDL's dummy driver, which headless runs take,
// opens windows that show nothing and cost next to nothing; a case without a real display is
// skipped and says so.
#include <SDL.h>

#include <string>

namespace tessellon::bench {

inline constexpr const char* noDisplay =
    "skipped: no display opens a real window (no DISPLAY, or SDL_VIDEODRIVER=dummy); run under Xvfb, as make bench does";

inline bool OnARealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
}

// Restarts SDL's video, which a headless game started on the dummy driver, on the display's own.
inline bool RestartVideoOnTheDisplay() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && OnARealDisplay();
}

}  // namespace tessellon::bench
