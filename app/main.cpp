// Tessellon: starts the platform, builds the scene "Main" and runs the frame loop, in a window or
// headless (no window, no audio device, a fixed frame time), optionally driven by a script.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "scene/autoplay.h"
#include "scene/main_scene.h"
#include "scene/script_driver.h"

namespace {

constexpr const char* kUsage = R"(usage: tessellon [options]
  --data-dir DIR       keep settings, saved games and the log in DIR
  --seed N             seed the random generator (repeatable runs)
  --headless           no window and no audio device; fixed frame time
  --fps N              headless frame rate (default 60)
  --frames N           stop after N frames (headless default without a script: 300)
  --script FILE|-      run script commands from FILE, or from standard input answering each
  --screenshot FILE    write a PNG of the last frame when the run ends
  --autoplay N         play N games headless with random legal moves (seeded), one line a game
  --field SHAPE        the field autoplay plays (default Hexagon)
  --help               this text
Script commands: tap I J, click NAME, field SHAPE, back, wait SECONDS, settle, pause on|off,
focus on|off, screenshot FILE, dump FILE, quit.
)";

struct Flags {
    tessellon::engine::RuntimeOptions runtime;
    std::optional<long long> frames;
    std::string script;
    std::string screenshot;
    long long autoplay = 0;
    std::string field = "Hexagon";
};

bool ParseNumber(const char* text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == std::string(text).size() && out >= 0;
    } catch (...) {
        return false;
    }
}

// Returns an error text, or nothing when the flags are good.
std::optional<std::string> Parse(int argc, char** argv, Flags& flags, bool& help) {
    for (int k = 1; k < argc; ++k) {
        std::string flag = argv[k];
        auto value = [&]() -> const char* { return k + 1 < argc ? argv[++k] : nullptr; };
        long long n = 0;
        if (flag == "--help") {
            help = true;
        } else if (flag == "--headless") {
            flags.runtime.headless = true;
        } else if (flag == "--data-dir" || flag == "--script" || flag == "--screenshot" || flag == "--field") {
            const char* v = value();
            if (!v) return flag + " needs a value";
            (flag == "--data-dir" ? flags.runtime.dataFolder
             : flag == "--script" ? flags.script
             : flag == "--field"  ? flags.field
                                  : flags.screenshot) = v;
        } else if (flag == "--seed" || flag == "--fps" || flag == "--frames" || flag == "--autoplay") {
            const char* v = value();
            if (!v || !ParseNumber(v, n)) return flag + " needs a whole number";
            if (flag == "--seed") {
                flags.runtime.seeded = true;
                flags.runtime.seed = static_cast<uint64_t>(n);
            } else if (flag == "--fps") {
                if (n < 1 || n > 1000) return "--fps must be between 1 and 1000";
                flags.runtime.fps = static_cast<int>(n);
            } else if (flag == "--frames") {
                flags.frames = n;
            } else {
                flags.autoplay = n;
            }
        } else {
            return "unknown option " + flag;
        }
    }
    return std::nullopt;
}

bool BuildScene() {
    try {
        tessellon::MainScene::Register();
        tessellon::engine::Scene::Load(tessellon::MainScene::name);
        return true;
    } catch (const std::exception& e) {
        tessellon::engine::Log::Error(std::string("cannot build the game: ") + e.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    bool help = false;
    if (auto error = Parse(argc, argv, flags, help)) {
        std::cerr << "tessellon: " << *error << "\n" << kUsage;
        return 2;
    }
    if (help) {
        std::cout << kUsage;
        return 0;
    }
    if (flags.autoplay > 0) {
        flags.runtime.headless = true;
        flags.runtime.draw = !flags.screenshot.empty();
    }
    tessellon::engine::Runtime runtime(flags.runtime);
    if (!runtime.ok() || !BuildScene()) return 1;
    runtime.Frame();  // the scene's first frame: its components start

    if (flags.autoplay > 0) {
#ifdef NDEBUG
        constexpr bool checkInvariants = false;
#else
        constexpr bool checkInvariants = true;  // debug builds check the board after every move
#endif
        auto totals =
            tessellon::Autoplay::Run(runtime, static_cast<int>(flags.autoplay), flags.field, std::cout, checkInvariants);
        if (!flags.screenshot.empty()) runtime.SaveScreenshot(flags.screenshot);
        if (!runtime.quit()) runtime.RequestClose();
        return totals.failed ? 1 : 0;
    }

    int status = 0;
    tessellon::ScriptDriver driver(runtime);
    if (flags.script == "-") {
        driver.RunInteractive(std::cin, std::cout);
    } else if (!flags.script.empty() && !driver.RunFile(flags.script, std::cerr)) {
        status = 1;
    }
    const bool scripted = !flags.script.empty();
    long long frames = flags.frames.value_or(flags.runtime.headless ? (scripted ? 0 : 300) : -1);
    if (status == 0 && !(scripted && flags.runtime.headless && !flags.frames)) {
        while (!runtime.quit() && (frames < 0 || tessellon::engine::GameTime::frameCount() < frames)) runtime.Frame();
    }
    if (!flags.screenshot.empty() && !runtime.SaveScreenshot(flags.screenshot)) status = 1;
    if (!runtime.quit()) runtime.RequestClose();
    return status;
}
