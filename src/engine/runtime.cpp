#include "engine/runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/color_scheme.h"
#include "engine/color_swap.h"
#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/idle.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/offscreen_renderer.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/settings.h"
#include "engine/translations.h"
#include "engine/sprite.h"
#include "engine/stop_signal.h"

namespace tessellon::engine {
namespace {

// Events the game does not use are not queued, so they never wake a sleeping loop; pointer motion
// is queued only while the game follows the pointer (Input::FollowPointer).
void IgnoreUnusedEvents() {
    for (uint32_t type : {SDL_MOUSEMOTION, SDL_MOUSEWHEEL, SDL_FINGERMOTION, SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING,
                          SDL_KEYMAPCHANGED})
        SDL_EventState(type, SDL_IGNORE);
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    current_ = this;
    if (!options_.dataFolder.empty()) FileSystem::SetDataFolder(options_.dataFolder);
    const std::string& folder = FileSystem::DataFolder();
    Log::OpenFile(folder + "/tessellon.log");
    Settings::Open(folder + "/" + Settings::fileName);
    if (options_.seeded) Random::Seed(options_.seed);
    GameTime::Reset();
    // SIGINT and SIGTERM are the game's own, so that a wait for script input ends on them too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StopSignal::Install();

    ColorScheme::AskAhead();  // its answer comes while SDL starts, for the scene's colours
    if (!StartVideo()) {
        Log::Error(std::string("cannot start SDL: ") + SDL_GetError());
        return;
    }
    if (options_.headless) {
        renderer_ = OffscreenRenderer::Create(options_.width, options_.height);
    } else {
        renderer_ = WindowRenderer::Create("Tessellon", StoredPlace(), ChosenRenderer());
        IgnoreUnusedEvents();
#ifndef __EMSCRIPTEN__  // a page gets no signals, and has no thread for the watch
        // A signal does not end SDL's wait for an event; an event pushed from the watch's thread does.
        stopWatch_ = std::make_unique<StopWatch>([] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
#endif
    }
    if (renderer_) Scene::SetCanvasSize(renderer_->FitCanvas());
    if (options_.headless) AudioDevice::Open(false);
    else AudioDevice::Expect();  // opened once the first frame is shown
    windowAt_ = Clock::now();
    lastTicks_ = SDL_GetTicks64();
}

// SDL's start reads a few variables, set here for that start alone where the player set none, and
// unset at once: programs the game opens (links, pictures) get the player's own environment, and a
// later start in the same process (a window after a headless run) gets the display's own driver.
// Headless runs use SDL's dummy video driver. The game takes no typed text: on X11 the
// input method SDL opens would first read the locale's whole compose table (thousands of lines, the
// larger part of SDL's start); it reads an empty one instead.
bool Runtime::StartVideo() {
    std::vector<const char*> set;
    const auto setForStart = [&set](const char* key, const std::string& value) {
        if (value.empty() || SDL_getenv(key)) return;
        SDL_setenv(key, value.c_str(), 1);
        set.push_back(key);
    };
    if (options_.headless) setForStart("SDL_VIDEODRIVER", "dummy");  // and no sound device is opened
    else setForStart("XCOMPOSEFILE", Resources::PathOf("x11/no-compose"));
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    for (const char* key : set) unsetenv(key);
    return started;
}

// The window opens where the player left it; the first time, portrait in 90% of the screen's height.
WindowPlace Runtime::StoredPlace() const {
    WindowPlace place{options_.width, options_.height, std::nullopt, std::nullopt, false};
    if (options_.sizeChosen) return place;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        const float fit = std::min(1.f, 0.9f * mode.h / place.height);
        place.width = static_cast<int>(place.width * fit);
        place.height = static_cast<int>(place.height * fit);
    }
    if (!Settings::HasKey(windowSetting::width)) return place;
    place.width = Settings::GetInt(windowSetting::width, place.width);
    place.height = Settings::GetInt(windowSetting::height, place.height);
    if (Settings::HasKey(windowSetting::x)) place.x = Settings::GetInt(windowSetting::x, 0);
    if (Settings::HasKey(windowSetting::y)) place.y = Settings::GetInt(windowSetting::y, 0);
    place.fullscreen = Settings::GetInt(windowSetting::fullscreen, 0) != 0;
    return place;
}

// Size and position are kept from the window outside full screen only.
void Runtime::RememberPlace() {
    const WindowPlace place = renderer_->Place();
    Settings::SetInt(windowSetting::fullscreen, place.fullscreen ? 1 : 0);
    if (place.fullscreen) return;
    Settings::SetInt(windowSetting::width, place.width);
    Settings::SetInt(windowSetting::height, place.height);
    Settings::SetInt(windowSetting::x, place.x.value_or(0));
    Settings::SetInt(windowSetting::y, place.y.value_or(0));
}

RendererChoice Runtime::ChosenRenderer() const {
    if (options_.renderer) return *options_.renderer;
    const int32_t stored = Settings::GetInt(rendererSetting, 0);
    return stored == 1 ? RendererChoice::Software : stored == 2 ? RendererChoice::Gpu : RendererChoice::Auto;
}

Runtime::~Runtime() {
    stopWatch_.reset();
    Scene::Reset();
    Scheduler::Reset();
    Settings::Flush();
    Settings::Reset();
    Translations::Reset();
    Input::Reset();
    ColorSwap::Reset();
    AudioDevice::Close();
    renderer_.reset();
    Sprite::ReleaseShared();
    Renderer::ShutdownFonts();
    SDL_Quit();
    Log::CloseFile();
    if (current_ == this) current_ = nullptr;
}

void Runtime::PollEvents() {
    if (StopSignal::Requested()) {
        RequestClose();
        return;
    }
    if (Input::FollowingPointer() != followingPointer_) {
        followingPointer_ = Input::FollowingPointer();
        SDL_EventState(SDL_MOUSEMOTION, followingPointer_ ? SDL_ENABLE : SDL_IGNORE);
    }
    SDL_Event e;
    if (haveWoken_) {
        haveWoken_ = false;
        Dispatch(woken_);
    }
    while (!quit_ && SDL_PollEvent(&e)) Dispatch(e);
    if (quit_) return;
    for (Vec2 tap : queuedTaps_) {
        Input::NotePointer();
        Input::Tap(tap);
    }
    queuedTaps_.clear();
    for (const SDL_Keysym& key : queuedKeys_) PressKey(key);
    queuedKeys_.clear();
    if (queuedBack_) Input::PressCancel();
    queuedBack_ = false;
}

void Runtime::Dispatch(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: RequestClose(); break;
        case SDL_MOUSEBUTTONDOWN:
            Input::NotePointer();
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(renderer_->WindowToCanvas({float(e.button.x), float(e.button.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(renderer_->WindowToCanvas({float(e.button.x), float(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            Input::PointerMoved(renderer_->WindowToCanvas({float(e.motion.x), float(e.motion.y)}));
            break;
        case SDL_KEYDOWN: PressKey(e.key.keysym); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SendFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SendFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SendPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) SendPause(false);
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RememberPlace();
            break;
        default: break;
    }
}

// Escape (or a phone's back) is the back key; F11 switches full screen; Ctrl+Q closes the game the
// way closing its window does. Every key is also the game's to read this frame.
void Runtime::PressKey(const SDL_Keysym& key) {
    Input::PressKey({key.sym, (key.mod & KMOD_SHIFT) != 0});
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) Input::PressCancel();
    if (key.sym == SDLK_F11) {
        renderer_->SetFullscreen(!renderer_->Place().fullscreen);
        RememberPlace();
    }
    if (key.sym == SDLK_q && (key.mod & KMOD_CTRL)) RequestClose();
}

void Runtime::QueueTap(Vec2 canvas) { queuedTaps_.push_back(canvas); }
void Runtime::QueueBack() { queuedBack_ = true; }
void Runtime::QueueKey(int32_t key, uint16_t modifiers) {
    SDL_Keysym keysym{};
    keysym.sym = key;
    keysym.mod = modifiers;
    queuedKeys_.push_back(keysym);
}

void Runtime::FixedSteps(double dt) {
    fixedAccumulator_ += dt;
    while (fixedAccumulator_ >= GameTime::fixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= GameTime::fixedDeltaTime;
        Scheduler::ResumeFixedStep();
    }
}

bool Runtime::Frame() {
    if (quit_ || !renderer_) return false;
    if (!presented_) firstFrameAt_ = Clock::now();
    double dt;
    if (options_.headless) {
        const int fps = std::max(1, options_.fps);
        dt = 1.0 / fps;
        GameTime::BeginFixedFrame(fps);
    } else {
        dt = BeginWindowedFrame();
    }
    const uint64_t workBefore = Idle::work();
    Input::BeginFrame();
    PollEvents();
    if (quit_) return false;
    Scene::SetCanvasSize(renderer_->FitCanvas());  // the window's size may have changed
    Scene::StartNew();
    Scene::UpdateAll();
    FixedSteps(dt);
    Scheduler::ResumeFrameWaiters();
    AudioDevice::Tick(GameTime::timePrecise());
    if (options_.draw || !options_.headless) renderer_->DrawFrame();
    if (!presented_ && !options_.headless) AfterFirstPresent();
    presented_ = true;
    Scheduler::ResumeEndOfFrame();
    Scene::EndFrame();
    Settings::Tick(GameTime::timePrecise());
    if (!options_.headless) busy_ = Idle::work() != workBefore || Idle::Busy() || !queuedTaps_.empty() || queuedBack_ ||
                                 !queuedKeys_.empty();
    return !quit_;
}

namespace {
double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

// What the first frame did not wait for: the sound device and the window's icon.
void Runtime::AfterFirstPresent() {
    const auto shown = Clock::now();
    const double unixTime = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    char line[200];
    std::snprintf(line, sizeof line,
                  "first frame shown at unix time %.6f: platform %.1f ms, scene %.1f ms, first frame %.1f ms", unixTime,
                  Milliseconds(windowAt_ - startedAt_), Milliseconds(firstFrameAt_ - windowAt_),
                  Milliseconds(shown - firstFrameAt_));
    Log::Info(line);
    ColorScheme::Abandon();
    renderer_->SetIcon(Resources::PathOf("icons/hicolor/64x64/apps/tessellon.png"));
    AudioDevice::OpenExpected();
}

void Runtime::WaitForNextFrame() {
    if (!options_.headless && !quit_ && renderer_) slept_ = WaitForWork();
}

double Runtime::BeginWindowedFrame() {
    const bool slept = slept_;
    slept_ = false;
    const uint64_t now = SDL_GetTicks64();
    const double elapsed = static_cast<double>(now - lastTicks_) / 1000.0;
    lastTicks_ = now;
    // Nothing moved during a sleep: game time catches up with the clock whole, so that every
    // deadline keeps its real time. While things move, a slow frame advances them at most 0.1 s.
    const double dt = slept ? elapsed : std::min(0.1, elapsed);
    GameTime::BeginFrame(dt);
    return dt;
}

// Returns whether the loop was idle: it slept until an event or the next deadline. While anything
// moves it only keeps frames to the display's rate when presenting does not wait for the display.
bool Runtime::WaitForWork() {
    if (busy_) {
        const double sinceLast = static_cast<double>(SDL_GetTicks64() - lastTicks_);
        const double ahead = 1000.0 / renderer_->refreshRate() - sinceLast;
        if (!renderer_->presentWaitsForDisplay() && ahead >= 1) WaitForEvent(static_cast<int>(ahead));
        return false;
    }
    const double ahead = IdleMilliseconds();
    renderer_->Rest();
    if (!std::isfinite(ahead)) WaitForEvent(-1);
    else if (ahead > 0) WaitForEvent(static_cast<int>(std::min(ahead, 3.6e6)));
    return true;
}

double Runtime::IdleMilliseconds() const {
    if (busy_) return 0;
    const double deadline = Idle::NextDeadline();
    if (!std::isfinite(deadline)) return deadline;
    const double sinceLast = static_cast<double>(SDL_GetTicks64() - lastTicks_);
    return std::max(0.0, std::ceil((deadline - GameTime::timePrecise()) * 1000.0 - sinceLast));
}

void Runtime::WaitForEvent(int timeoutMs) {
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&woken_) : SDL_WaitEventTimeout(&woken_, timeoutMs);
    haveWoken_ = got == 1;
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
    if (StopSignal::Requested()) Log::Info(StopSignal::Name() + " received: quitting");
    Scene::BroadcastQuit();
    Settings::Flush();
}

}  // namespace tessellon::engine
