#pragma once
// The application: platform start-up, the frame loop and the application events.
//
// One frame: read input and dispatch taps and the back key -> OnStart of new components -> OnUpdate
// -> fixed steps due (0.02 s cadence) -> routines whose wait is over and due delayed calls -> draw ->
// end-of-frame waiters -> destruction of what is due, scene load -> stored settings written behind.
// Headless, every frame advances game time by exactly 1/fps; windowed, by the real time (at most 0.1 s).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"

namespace tessellon::engine {

struct RuntimeOptions {
    bool headless = false;
    int fps = 60;                 // headless frame rate
    int width = 720, height = 1280;  // headless surface, initial window size (scaled to fit the screen)
    std::string dataFolder;       // empty: the default data folder
    bool draw = true;             // headless runs that only play (soak runs) may skip drawing
    bool seeded = false;
    uint64_t seed = 0;
};

class Runtime {
public:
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
    bool quit() const { return quit_; }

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

private:
    void PollEvents();
    void FixedSteps(double dt);
    void Quit();

    static inline Runtime* current_ = nullptr;
    RuntimeOptions options_;
    std::unique_ptr<Renderer> renderer_;
    uint64_t lastTicks_ = 0;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    bool focused_ = true;
    std::vector<Vec2> queuedTaps_;
    bool queuedBack_ = false;
};

}  // namespace tessellon::engine
