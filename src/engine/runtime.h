#pragma once
// The application: platform start-up, the frame loop and the application events.
//
// One frame: read input and dispatch taps and the back key -> OnStart of new components -> OnUpdate
// -> fixed steps due (0.02 s cadence) -> routines whose wait is over and due delayed calls -> draw ->
// end-of-frame waiters -> destruction of what is due, scene load -> stored settings written behind.
// Headless, every frame advances game time by exactly 1/fps and frames follow each other at once.
// Windowed, game time follows the clock (at most 0.1 s a frame while anything moves); the application's
// loop waits before each frame (WaitForNextFrame): frames keep to the display's rate while anything
// moves or changes, and otherwise it sleeps until the next event or deadline (Idle), so a still game
// costs nothing. Frames run by a script driver do not wait.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "engine/renderer.h"
#include "engine/stop_signal.h"
#include "engine/window_renderer.h"

namespace tessellon::engine {

struct RuntimeOptions {
    bool headless = false;
    int fps = 60;                 // headless frame rate
    int width = 720, height = 1280;  // headless surface, initial window size (scaled to fit the screen)
    bool sizeChosen = false;         // the window opens at width x height, not where it was left
    std::string dataFolder;       // empty: the default data folder
    bool draw = true;             // headless runs that only play (soak runs) may skip drawing
    bool seeded = false;
    uint64_t seed = 0;
    std::optional<RendererChoice> renderer;  // windowed; none: the stored setting rendererSetting
};

// The stored settings of the window's place (points; fullscreen 0 or 1).
namespace windowSetting {
inline constexpr const char* width = "window.width";
inline constexpr const char* height = "window.height";
inline constexpr const char* x = "window.x";
inline constexpr const char* y = "window.y";
inline constexpr const char* fullscreen = "window.fullscreen";
}  // namespace windowSetting

class Runtime {
public:
    // The stored setting of the window's renderer: 0 auto, 1 software, 2 GPU.
    static constexpr const char* rendererSetting = "renderer";

    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current() { return current_; }
    bool ok() const { return renderer_ != nullptr; }
    const RuntimeOptions& options() const { return options_; }
    Renderer& renderer() { return *renderer_; }

    // Runs one frame; returns false once the application has quit.
    bool Frame();
    // The windowed loop's wait before a frame: none while anything moves or changes (frames then
    // keep to the display's rate), else a sleep until the next event or deadline. Headless: none.
    void WaitForNextFrame();
    bool quit() const { return quit_; }
    // Whether the last frame left something moving or did work: the next frame follows at the
    // display's rate. Otherwise the milliseconds to the next deadline (infinity when there is none)
    // are the time the loop may sleep; the desktop loop sleeps in SDL, the browser's driver
    // (WebFrameLoop) asks for no frame meanwhile.
    bool busy() const { return busy_; }
    double IdleMilliseconds() const;
    // The browser's driver slept before this frame: game time catches up with the clock whole.
    void NoteSlept() { slept_ = true; }

    // Application events, as the platform sends them.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    // The window's close request: focus is lost first (so the game is saved), then the app quits.
    void RequestClose();

    bool SaveScreenshot(const std::string& path) { return renderer_->SavePng(path); }

    // Input injected from outside (the script driver): dispatched in the next frame's input phase,
    // exactly like the platform's own taps and keys.
    void QueueTap(Vec2 canvas);
    void QueueBack();
    void QueueKey(int32_t key, uint16_t modifiers);  // SDL's modifier bits (KMOD_LSHIFT, ...)

private:
    bool StartVideo();
    RendererChoice ChosenRenderer() const;
    WindowPlace StoredPlace() const;
    void RememberPlace();
    void PressKey(const SDL_Keysym& key);
    double BeginWindowedFrame();
    bool WaitForWork();
    void WaitForEvent(int timeoutMs);
    void PollEvents();
    void Dispatch(const SDL_Event& e);
    void AfterFirstPresent();
    void FixedSteps(double dt);
    void Quit();

    static inline Runtime* current_ = nullptr;
    RuntimeOptions options_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<StopWatch> stopWatch_;  // windowed: wakes the event wait on a stop signal
    uint64_t lastTicks_ = 0;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    bool focused_ = true;
    std::vector<Vec2> queuedTaps_;
    bool queuedBack_ = false;
    std::vector<SDL_Keysym> queuedKeys_;
    bool busy_ = true;        // the last frame left something moving or did work
    bool slept_ = false;      // the wait before this frame was idle
    bool haveWoken_ = false;  // the event that ended a wait, dispatched in the next input phase
    bool followingPointer_ = false;  // pointer motion is queued (someone follows the pointer)
    SDL_Event woken_{};
    // The way to the window's first frame, for the start-up report.
    using Clock = std::chrono::steady_clock;
    Clock::time_point startedAt_ = Clock::now(), windowAt_, firstFrameAt_;
    bool presented_ = false;
};

}  // namespace tessellon::engine
