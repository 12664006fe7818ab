#pragma once
#include <SDL_events.h>

// The browser's frame loop: the page cannot block, so the runtime's frames run one per animation
// frame of the browser while anything moves, and while the game is still the driver asks for no
// frame at all: it wakes at the next event SDL queues or at the runtime's next deadline, like the
// desktop loop's sleep. A page hidden (another tab, the phone's home screen, a closing tab) is the
// application's pause, sent at once since a hidden page gets no animation frames. A game that quits
// starts again at its start screen (the page reloads) once its saves are stored.
namespace tessellon::engine {

class Runtime;

class WebFrameLoop {
public:
    // Runs the runtime's frames from now on; returns at once (main may end, the runtime must not).
    static void Run(Runtime& runtime);
    // Whether a frame is asked for (tests read it from the page as Module.tessellonAwake()).
    static bool awake() { return !asleep_; }
    static void PageHidden(bool hidden);

private:
    static void Step(void*);
    static void Sleep();
    static void Wake(void* = nullptr);
    static int SDLCALL OnQueued(void*, SDL_Event*);

    static inline Runtime* runtime_ = nullptr;
    static inline bool asleep_ = false;
    static inline bool hidden_ = false;
    static inline int timer_ = 0;
};

}  // namespace tessellon::engine
