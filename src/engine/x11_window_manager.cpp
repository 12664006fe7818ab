#include "engine/x11_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/shared_library.h"

namespace tessellon::engine {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
namespace {
// libX11 is in the process already (SDL opened it); only these three of its functions are needed.
struct Xlib {
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    Xlib() {
        static const SharedLibrary library{"libX11.so.6", "libX11.so"};
        library.Bind(InternAtom, "XInternAtom");
        library.Bind(GetWindowProperty, "XGetWindowProperty");
        library.Bind(Free, "XFree");
    }
    bool ok() const { return InternAtom && GetWindowProperty && Free; }
};
}  // namespace

bool X11WindowManager::Running(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    static const Xlib x;
    if (!x.ok()) return true;  // cannot tell: leave full screen to SDL
    Display* display = info.info.x11.display;
    const Atom check = x.InternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;  // no window manager ever announced itself on this display
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = x.GetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data);
    const bool named = got == Success && type == XA_WINDOW && items == 1;
    if (data) x.Free(data);
    return named;
}
#else
bool X11WindowManager::Running(SDL_Window* /*window*/) { return true; }
#endif

}  // namespace tessellon::engine
