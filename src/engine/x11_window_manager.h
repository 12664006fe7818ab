#pragma once
// Whether a window manager looks after the game's window. Full screen is a request to the window
// manager (SDL's way on X11); on an X display without one nobody answers it, and the window would
// stay as it was while the game drew for the whole screen. Without one the window covers the
// screen by itself instead.
struct SDL_Window;

namespace tessellon::engine {

class X11WindowManager {
public:
    // False only on an X display whose root window names no window manager (EWMH's
    // _NET_SUPPORTING_WM_CHECK); other video drivers always have one that takes the request.
    static bool Running(SDL_Window* window);
};

}  // namespace tessellon::engine
