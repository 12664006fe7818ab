#include "engine/web_frame_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>

#include "engine/runtime.h"

namespace {

// The page's hiding and showing (visibilitychange, and pagehide as a tab closes) reach the loop at
// once, from the browser's own event.
EM_JS(void, ListenForHiding, (), {
    const send = (hidden) => Module._tessellon_page_hidden(hidden ? 1 : 0);
    document.addEventListener("visibilitychange", () => send(document.visibilityState === "hidden"));
    window.addEventListener("pagehide", () => send(true));
    Module.tessellonAwake = () => Module._tessellon_loop_awake() !== 0;
});

// A page cannot close itself: the game that quits (its Quit button, Ctrl+Q) starts again at its
// start screen once its saves are stored.
EM_JS(void, StartAgain, (), {
    Module.tessellonStore.stored().then(() => location.reload());
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tessellon_page_hidden(int hidden) {
    tessellon::engine::WebFrameLoop::PageHidden(hidden != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE int tessellon_loop_awake() { return tessellon::engine::WebFrameLoop::awake() ? 1 : 0; }

namespace tessellon::engine {

void WebFrameLoop::Run(Runtime& runtime) {
    runtime_ = &runtime;
    SDL_AddEventWatch(&WebFrameLoop::OnQueued, nullptr);
    ListenForHiding();
    // One frame per animation frame of the browser; main goes on (and ends) at once.
    emscripten_set_main_loop_arg(&WebFrameLoop::Step, nullptr, 0, false);
}

void WebFrameLoop::Step(void*) {
    if (!runtime_->Frame()) {
        emscripten_cancel_main_loop();
        StartAgain();
        return;
    }
    if (!runtime_->busy()) Sleep();
}

void WebFrameLoop::Sleep() {
    emscripten_pause_main_loop();
    asleep_ = true;
    const double ahead = runtime_->IdleMilliseconds();
    if (std::isfinite(ahead)) timer_ = emscripten_set_timeout(&WebFrameLoop::Wake, ahead, nullptr);
}

void WebFrameLoop::Wake(void*) {
    if (!asleep_) return;
    asleep_ = false;
    emscripten_clear_timeout(timer_);
    runtime_->NoteSlept();
    emscripten_resume_main_loop();
}

int SDLCALL WebFrameLoop::OnQueued(void*, SDL_Event*) {
    Wake();
    return 1;
}

// Hidden, the game pauses and saves now: a hidden page gets no animation frame to do it in.
void WebFrameLoop::PageHidden(bool hidden) {
    if (!runtime_ || hidden == hidden_) return;
    hidden_ = hidden;
    runtime_->SendPause(hidden);
    Wake();
}

}  // namespace tessellon::engine
