// Frame time of every screen in a real window, beside the floor of the same window in the same run
// (one clear and the present): the start screen with its rays turning, the main menu, a full board,
// the frames of two chains of merges and a burst, and each window over the menu, the game and the game over, at
// 720 x 1280, 1080 x 1920 and 2160 x 3840 pixels with SDL's software renderer, as a machine without
// a GPU shows them. A frame is the game's update, the drawing and the present. One line per screen
// and size:
//   window SCREEN WxH: frame X ms, floor Y ms, ratio Z
// (medians over the frames measured). Then the animated frames of a scripted session of chains and bursts at
// 1080 x 1920: their p50 and p99 beside one display refresh. Without a display (no DISPLAY, or SDL's
// dummy driver) it says it skipped the windowed cases and measures none.
// Usage: window_frame_bench [--frames N] [--chains N] [--sizes WxH,WxH...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/game_controller.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/window_renderer.h"
#include "flow/game_manager.h"
#include "presentation/ui_tween_base.h"
#include "real_display.h"
#include "scene/start_scene.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

using Clock = std::chrono::steady_clock;

struct Size {
    int width, height;
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t at = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
    return samples[at];
}

// The times of `count` calls of `frame`, in milliseconds.
std::vector<double> Time(int count, const std::function<void()>& frame) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const auto start = Clock::now();
        frame();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    return times;
}

// A window of the size on the display's own driver, opened after the game's runtime (whose start
// took SDL's dummy driver); nullptr without a display.
std::unique_ptr<engine::WindowRenderer> OpenWindow(Size size) {
    if (!bench::RestartVideoOnTheDisplay()) return nullptr;
    engine::WindowPlace place;
    place.width = size.width;
    place.height = size.height;
    return engine::WindowRenderer::Create("window_frame_bench", place, engine::RendererChoice::Software);
}

class Measure {
public:
    Measure(engine::Runtime& runtime, engine::WindowRenderer& window, int frames)
        : runtime_(runtime), window_(window), frames_(frames) {}

    // The screen's frames after it has come to rest, each beside a floor's frame, so that both
    // see the same load of the machine.
    void Still(const std::string& screen) {
        for (int k = 0; k < 5; ++k) Frame();
        std::vector<double> frames, floors;
        for (int k = 0; k < frames_; ++k) Paired(frames, floors);
        Report(screen, frames, floors);
    }
    // One frame of the game and one of the floor, their times added to the lists.
    void Paired(std::vector<double>& frames, std::vector<double>& floors) {
        frames.push_back(Time(1, [&] { Frame(); })[0]);
        floors.push_back(Time(1, [&] { window_.DrawClearFrame(); })[0]);
    }
    void Frame() {
        runtime_.Frame();
        window_.DrawFrame();
    }
    void Report(const std::string& screen, const std::vector<double>& frames, const std::vector<double>& floors) {
        const double frame = Percentile(frames, 0.5), floor = Percentile(floors, 0.5);
        std::printf("window %s %dx%d: frame %.2f ms, floor %.2f ms, ratio %.2f\n", screen.c_str(),
                    window_.outputWidth(), window_.outputHeight(), frame, floor, frame / floor);
        std::fflush(stdout);
    }

private:
    engine::Runtime& runtime_;
    engine::WindowRenderer& window_;
    int frames_;
};

// Four 2s make a 3 at (4, 3), which then touches three 3s: a chain of two merges, its particles,
// gains and combo banner; or, bursting, four 7s (the top value) burst there with the board's flash. Adds the times of its frames, until the board has come to rest, to
// `frames`, each beside a floor's frame in `floors` when there is that list.
void PlayAChain(testing::HeadlessGame& game, Measure& measure, std::vector<double>& frames, std::vector<double>* floors,
                bool bursting = false) {
    GameController& board = *GameController::instance;
    const int v = bursting ? board.maxValue : 2;
    testing::ArrangeBoard(board, {{3, 4, v}, {4, 4, v}, {5, 4, v}, {3, 3, 3}, {5, 3, 3}, {6, 3, 3}, {4, 0, v}}, {1, 1, 1});
    game.driver().Settle();
    game.driver().Execute("tap 4 0");
    game.driver().Execute("tap 4 3");
    for (int k = 0; k < 600 && (k < 2 || board.isMoving() || board.isSpawning() || board.isCombining() || UITweenBase::OncePassesRunning() > 0); ++k) {
        if (floors) {
            measure.Paired(frames, *floors);
        } else {
            frames.push_back(Time(1, [&] { measure.Frame(); })[0]);
        }
    }
    game.driver().Settle();
}

void Run(testing::HeadlessGame& game, const std::vector<std::string>& commands) {
    for (const std::string& c : commands)
        if (auto error = game.driver().Execute(c)) std::printf("  (%s: %s)\n", c.c_str(), error->c_str());
    game.driver().Settle();
}

// Every screen of scene "Main" in the window of the size.
bool MainScreens(Size size, int frames) {
    testing::HeadlessGame game(false, "");
    auto window = OpenWindow(size);
    if (!window) return false;
    Measure measure(game.runtime(), *window, frames);
    engine::Settings::Flush();
    measure.Still("menu");
    const std::vector<std::pair<std::string, std::string>> menuWindows = {
        {"menu-settings", "ShowSettings"}, {"menu-shop", "ShowShop"}, {"menu-quit", "ShowQuitDialog"}};
    for (const auto& [screen, button] : menuWindows) {
        Run(game, {"click " + button});
        measure.Still(screen);
        Run(game, {"back"});
    }
    Run(game, {"field Hexagon"});
    testing::FillBoard(*GameController::instance, 20);
    game.driver().Settle();
    measure.Still("board");
    std::vector<double> merges, floors;
    for (int k = 0; k < 3; ++k) PlayAChain(game, measure, merges, &floors, k == 2);
    measure.Report("merge", merges, floors);
    testing::FillBoard(*GameController::instance, 0);
    game.driver().Settle();
    measure.Still("full-board");
    const std::vector<std::pair<std::string, std::vector<std::string>>> gameWindows = {
        {"pause", {"click Pause"}},
        {"settings", {"click Pause", "click ShowSettings"}},
        {"help", {"click Pause", "click ShowSettings", "click ShowHelp"}},
        {"tutorial-menu", {"click Pause", "click ShowSettings", "click ShowTutorialMenu"}},
        {"hammer", {"click ShowHammerBonus"}},
        {"undo", {"click ShowUndoBonus"}},
        {"shop", {"click ShowShop"}},
    };
    for (const auto& [screen, clicks] : gameWindows) {
        Run(game, clicks);
        measure.Still(screen);
        for (size_t k = 0; k < clicks.size(); ++k) Run(game, {"back"});
    }
    GameManager::instance->GameOver();
    game.driver().Settle();
    // The count-ups, then a new best's burst and rays, until the screen comes to rest.
    for (int k = 0; k < 180 || (k < 1200 && game.runtime().busy()); ++k) measure.Frame();
    measure.Still("game-over");
    Run(game, {"click ShowShop"});
    measure.Still("game-over-shop");
    return true;
}

// The start screen while its rays turn, without the fade into the game.
bool StartScreen(Size size, int frames) {
    testing::TempFolder folder;
    engine::RuntimeOptions options;
    options.headless = true;
    options.draw = false;
    options.dataFolder = folder.path();
    engine::Runtime runtime(options);
    StartScene::Register();
    engine::Scene::Load(StartScene::name);
    engine::Scene::DestroyImmediate(*engine::Scene::Find("GameStart"));
    auto window = OpenWindow(size);
    if (!window) return false;
    Measure measure(runtime, *window, frames);
    for (int k = 0; k < 60; ++k) measure.Frame();  // the rays fade in
    engine::Settings::Flush();
    measure.Still("start");
    return true;
}

// Chains and bursts played in turn at the size: the p50 and p99 of their frames beside a refresh.
bool AnimatedSession(Size size, int chains) {
    testing::HeadlessGame game(false, "Hexagon");
    auto window = OpenWindow(size);
    if (!window) return false;
    Measure measure(game.runtime(), *window, 1);
    std::vector<double> times;
    for (int k = 0; k < chains; ++k) PlayAChain(game, measure, times, nullptr, k % 2 == 1);
    const double refresh = 1000.0 / window->refreshRate();
    std::printf("animated %dx%d: %zu frames of %d chains, p50 %.2f ms, p99 %.2f ms, max %.2f ms, refresh %.2f ms\n",
                window->outputWidth(), window->outputHeight(), times.size(), chains,
                Percentile(times, 0.5), Percentile(times, 0.99), Percentile(times, 1), refresh);
    return true;
}

std::vector<Size> ParseSizes(const char* text) {
    std::vector<Size> sizes;
    for (const char* p = text; p && *p;) {
        Size s{};
        if (std::sscanf(p, "%dx%d", &s.width, &s.height) == 2) sizes.push_back(s);
        p = std::strchr(p, ',');
        if (p) ++p;
    }
    return sizes;
}

}  // namespace
}  // namespace tessellon

int main(int argc, char** argv) {
    using namespace tessellon;
    int frames = 60, chains = 20;
    std::vector<Size> sizes = {{720, 1280}, {1080, 1920}, {2160, 3840}};
    for (int k = 1; k + 1 < argc; k += 2) {
        if (std::strcmp(argv[k], "--frames") == 0) frames = std::max(1, std::atoi(argv[k + 1]));
        if (std::strcmp(argv[k], "--chains") == 0) chains = std::max(0, std::atoi(argv[k + 1]));
        if (std::strcmp(argv[k], "--sizes") == 0) sizes = ParseSizes(argv[k + 1]);
    }
    engine::Log::SetQuiet(true);
    const auto skipped = [] {
        std::printf("window: skipped the windowed cases, measured none: %s\n", bench::noDisplay);
        return 0;
    };
    for (const Size& size : sizes)
        if (!StartScreen(size, frames) || !MainScreens(size, frames)) return skipped();
    if (chains > 0 && !AnimatedSession({1080, 1920}, chains)) return skipped();
    return 0;
}
