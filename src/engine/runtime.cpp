#include "engine/runtime.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio_device.h"
#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/settings.h"
#include "engine/sprite.h"

namespace tessellon::engine {

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    current_ = this;
    if (options_.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!options_.dataFolder.empty()) FileSystem::SetDataFolder(options_.dataFolder);
    const std::string& folder = FileSystem::DataFolder();
    Log::OpenFile(folder + "/tessellon.log");
    Settings::Open(folder + "/" + Settings::fileName);
    if (options_.seeded) Random::Seed(options_.seed);
    GameTime::Reset();

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start SDL: ") + SDL_GetError());
        return;
    }
    if (options_.headless) {
        renderer_ = Renderer::CreateOffscreen(options_.width, options_.height);
    } else {
        SDL_DisplayMode mode;
        int w = options_.width, h = options_.height;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            // Fit the portrait window into 90% of the screen's height.
            float fit = std::min(1.f, 0.9f * mode.h / h);
            w = static_cast<int>(w * fit);
            h = static_cast<int>(h * fit);
        }
        renderer_ = Renderer::CreateWindow("Tessellon", w, h);
    }
    AudioDevice::Open(!options_.headless);
    lastTicks_ = SDL_GetTicks64();
}

Runtime::~Runtime() {
    Scene::Reset();
    Scheduler::Reset();
    Settings::Flush();
    Settings::Reset();
    Input::Reset();
    AudioDevice::Close();
    renderer_.reset();
    Sprite::ReleaseShared();
    Renderer::ShutdownFonts();
    SDL_Quit();
    Log::CloseFile();
    if (current_ == this) current_ = nullptr;
}

void Runtime::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: RequestClose(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(renderer_->WindowToCanvas({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(renderer_->WindowToCanvas({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::PressCancel();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SendFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SendFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SendPause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) SendPause(false);
                break;
            default: break;
        }
        if (quit_) return;
    }
    for (Vec2 tap : queuedTaps_) Input::Tap(tap);
    queuedTaps_.clear();
    if (queuedBack_) Input::PressCancel();
    queuedBack_ = false;
}

void Runtime::QueueTap(Vec2 canvas) { queuedTaps_.push_back(canvas); }
void Runtime::QueueBack() { queuedBack_ = true; }

void Runtime::FixedSteps(double dt) {
    fixedAccumulator_ += dt;
    while (fixedAccumulator_ >= GameTime::fixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= GameTime::fixedDeltaTime;
        Scheduler::ResumeFixedStep();
    }
}

bool Runtime::Frame() {
    if (quit_ || !renderer_) return false;
    double dt;
    if (options_.headless) {
        const int fps = std::max(1, options_.fps);
        dt = 1.0 / fps;
        GameTime::BeginFixedFrame(fps);
    } else {
        uint64_t now = SDL_GetTicks64();
        dt = std::min(0.1, (now - lastTicks_) / 1000.0);
        lastTicks_ = now;
        GameTime::BeginFrame(dt);
    }
    Input::BeginFrame();
    PollEvents();
    if (quit_) return false;
    Scene::StartNew();
    Scene::UpdateAll();
    FixedSteps(dt);
    Scheduler::ResumeFrameWaiters();
    AudioDevice::Tick(GameTime::timePrecise());
    if (options_.draw || !options_.headless) renderer_->DrawFrame();
    Scheduler::ResumeEndOfFrame();
    Scene::EndFrame();
    Settings::Tick(GameTime::timePrecise());
    return !quit_;
}

void Runtime::SendPause(bool paused) {
    Scene::BroadcastPause(paused);
    if (paused) Settings::Flush();
}

void Runtime::SendFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    Scene::BroadcastFocus(focused);
    if (!focused) Settings::Flush();
}

void Runtime::RequestClose() {
    SendFocus(false);
    Quit();
}

void Runtime::Quit() {
    if (quit_) return;
    quit_ = true;
    Scene::BroadcastQuit();
    Settings::Flush();
}

}  // namespace tessellon::engine
