// Tessellon: starts the platform, builds the scene "Main" and runs the frame loop, in a window or
// headless (no window, no audio device, a fixed frame time), optionally driven by a script.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/stop_signal.h"
#include "flow/ads_manager.h"
#include "flow/field_type.h"
#include "flow/language_choice.h"
#include "flow/mode_controller.h"
#include "flow/settings_keys.h"
#include "rules/daily_challenge.h"
#include "scene/autoplay.h"
#include "scene/main_scene.h"
#include "scene/replay_check.h"
#include "scene/replay_player.h"
#include "scene/restless_player.h"
#include "scene/script_driver.h"
#include "scene/start_scene.h"
#include "solver/policy.h"
#ifdef __EMSCRIPTEN__
#include "engine/web_frame_loop.h"
#endif

namespace {

// Printed as it stands by --help. The limits and defaults in it are plain text, repeated from the
// code: 1 to 1000000 games from kMostGames, 300 frames and the 50 ms budget from main. Changing
// one of those means changing it here too.
constexpr const char* kUsage = R"(usage: tessellon [options]
  --data-dir DIR       keep settings, saved games and the log in DIR
  --seed N             seed the random generator (repeatable runs)
  --headless           no window and no audio device; fixed frame time
  --intro              begin with the start screen also headless or with a script (a window
                       without a script always does)
  --fps N              headless frame rate (default 60)
  --size WxH           the window's size in points (instead of the one it was left at) or the
                       headless picture's in pixels, e.g. 1280x1024; 360x640 at least
  --frames N           stop after N frames (headless default without a script: 300)
  --script FILE|-      run script commands from FILE, or from standard input answering each
  --screenshot FILE    write a PNG of the last frame when the run ends
  --autoplay N         play N games (1 to 1000000) headless with random legal moves (seeded),
                       one line a game
  --fast               with --autoplay: play on the board model alone, without frames or saves
  --policy NAME        with --autoplay: who plays, random (the default), greedy or coach
  --budget MS          with --policy coach: its thinking budget a move (default 50)
  --restless N         headless, N random actions of a restless player (taps, pause, home, field
                       switches, focus, back) on every field, checking the board between sessions
  --field SHAPE        with --autoplay: the field it plays (default Hexagon); with --restless:
                       the only field it plays
  --daily DATE         open the daily challenge of DATE (YYYY-MM-DD) as the game starts, and
                       every challenge opened in this run on that day
  --replay FILE        watch a replay in a window (Space pauses, N steps), its game kept in a
                       data folder of its own; with --headless, play it on the board model alone
                       and say whether it reaches its recorded score and board (exit 0) or the
                       line where it parts (exit 1)
  --renderer KIND      the window's renderer: auto (the GPU when there is one, else software),
                       software or gpu; without it, the stored setting (auto at first)
  --ads, --no-ads      show the banner and the interstitials, or not (default: shown in a window
                       unless the stored setting displayAds is 0, not shown headless)
  --version            the version
  -h, --help           this text
Script commands: tap I J, click NAME, key NAME, field SHAPE, back, wait SECONDS, settle, pause on|off,
focus on|off, screenshot FILE, dump FILE, quit.
)";

// Filled by Parse, judged by Check, then read by main. For the plain fields, empty or zero means
// "not given", which is why Parse refuses empty texts and a count of 0 for the games, the actions
// and the budget.
struct Flags {
    tessellon::engine::RuntimeOptions runtime;
    // Optional because 0 is a valid request: --frames 0 leaves the frame loop at once, while no
    // --frames lets main choose by the kind of run.
    std::optional<long long> frames;
    std::string script;
    std::string screenshot;
    long long autoplay = 0;
    bool fast = false;
    long long restless = 0;
    std::string field;  // empty: the default field
    std::string renderer;
    std::string replay;
    std::string daily;
    std::string policy;  // empty: random
    long long budget = 0;  // 0: the coach's default
    // Two flags instead of one, so that Check can tell "both given" from "neither given"; with
    // neither, displayAdverts is left alone here.
    bool ads = false, noAds = false;
    bool intro = false;
};

// Small enough that main can cast the number of games to int without loss.
constexpr long long kMostGames = 1'000'000;
constexpr long long kMostActions = 100'000'000;
// Keeps both sides within int for ParseSize's casts. Parse's error text for --size spells out the
// same 8192.
constexpr long long kLargestSide = 8192;

// Reads a whole number from 0 up. The result counts only when this returns true: "12abc" stores 12
// in out and still returns false. The text must not be null, so callers test for that first.
bool ParseNumber(const char* text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        // stoll stops at the first character that is not a digit, so the count of characters used
        // must cover the whole text: "60" uses 2 of 2 and passes, "60fps" uses 2 of 5 and fails.
        return used == std::string(text).size() && out >= 0;
    } catch (...) {
        // stoll throws when there is no number at all, as with an empty text, and when the number
        // does not fit a long long.
        return false;
    }
}

// "WxH" with both within the window's limits.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x1024" gives "1280" and "1024". A second x, as in "1x2x3",
    // leaves "2x3" for the height, which ParseNumber refuses.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x).c_str(), w) || !ParseNumber(text.substr(x + 1).c_str(), h)) return false;
    // Checked while still long long, before the casts below could cut a huge number down to one
    // that looks valid.
    if (w < tessellon::engine::WindowRenderer::minimumWidth || h < tessellon::engine::WindowRenderer::minimumHeight ||
        w > kLargestSide || h > kLargestSide)
        return false;
    // Written last, so a refused size leaves the caller's width and height as they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The text a flag sets, or nullptr if it sets none.
std::string* TextOf(const std::string& flag, Flags& flags) {
    // The pointer leads into the caller's Flags, so Parse stores the text through it and handles
    // all these flags in one branch. A new text flag needs its field, a line here and a line in
    // kUsage.
    if (flag == "--data-dir") return &flags.runtime.dataFolder;
    if (flag == "--script") return &flags.script;
    if (flag == "--screenshot") return &flags.screenshot;
    if (flag == "--field") return &flags.field;
    if (flag == "--renderer") return &flags.renderer;
    if (flag == "--policy") return &flags.policy;
    if (flag == "--replay") return &flags.replay;
    if (flag == "--daily") return &flags.daily;
    return nullptr;
}

// Returns an error text, or nothing when the flags are good.
std::optional<std::string> Parse(int argc, char** argv, Flags& flags, bool& help, bool& version) {
    // Starts at 1 to skip the program's name. Flags may come in any order, and a text or number
    // given twice keeps its last value.
    for (int k = 1; k < argc; ++k) {
        std::string flag = argv[k];
        // Takes the next argument and moves k past it, so the loop does not read it as a flag;
        // nullptr at the end of the line. An argument that begins with a dash is taken too, which
        // is what lets "--script -" work.
        auto value = [&]() -> const char* { return k + 1 < argc ? argv[++k] : nullptr; };
        long long n = 0;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad option later on the line still ends in an error
            // instead of the help.
            help = true;
        } else if (flag == "--version") {
            version = true;
        } else if (flag == "--headless") {
            flags.runtime.headless = true;
        } else if (flag == "--ads" || flag == "--no-ads") {
            (flag == "--ads" ? flags.ads : flags.noAds) = true;
        } else if (flag == "--intro") {
            flags.intro = true;
        } else if (flag == "--fast") {
            flags.fast = true;
        } else if (flag == "--size") {
            const char* v = value();
            if (!v || !ParseSize(v, flags.runtime.width, flags.runtime.height))
                return "--size needs WIDTHxHEIGHT, at least 360x640 and at most 8192 a side";
            // Tells the runtime that width and height were asked for, as opposed to the defaults
            // they hold otherwise.
            flags.runtime.sizeChosen = true;
        } else if (std::string* text = TextOf(flag, flags)) {
            const char* v = value();
            if (!v || !*v) return flag + " needs a value";  // an empty data folder would mean the player's own
            *text = v;
        } else if (flag == "--seed" || flag == "--fps" || flag == "--frames" || flag == "--autoplay" ||
                   flag == "--restless" || flag == "--budget") {
            // The six number flags share this check; past it n is 0 or more, and each branch adds
            // its own range.
            const char* v = value();
            if (!v || !ParseNumber(v, n)) return flag + " needs a whole number";
            if (flag == "--seed") {
                // Kept apart from the seed itself because 0 is a seed like any other.
                flags.runtime.seeded = true;
                flags.runtime.seed = static_cast<uint64_t>(n);
            } else if (flag == "--fps") {
                // The lower limit keeps a frame rate of 0 out, and the range is tested before the
                // cast to int.
                if (n < 1 || n > 1000) return "--fps must be between 1 and 1000";
                flags.runtime.fps = static_cast<int>(n);
            } else if (flag == "--frames") {
                flags.frames = n;
            } else if (flag == "--budget") {
                if (n < 1 || n > 10000) return "--budget must be between 1 and 10000 milliseconds";
                flags.budget = n;
            } else if (flag == "--restless") {
                // 0 is refused because a zero in this field means that the flag was not given.
                if (n < 1 || n > kMostActions)
                    return "--restless needs a number of actions from 1 to " + std::to_string(kMostActions);
                flags.restless = n;
            } else {
                // What is left of the six here is --autoplay. A number flag added to the condition
                // above needs its own branch, or it would land here.
                if (n < 1 || n > kMostGames)
                    return "--autoplay needs a number of games from 1 to " + std::to_string(kMostGames);
                flags.autoplay = n;
            }
        } else {
            // Also reached by a stray word without dashes, since there are no positional
            // arguments.
            return "unknown option " + flag;
        }
    }
    return std::nullopt;
}

// Walks the enum by number, so it relies on the shapes running from 0 without gaps and on
// enumLength coming after the last. Check's error text and the default list of fields for
// --restless both come from here, in this order.
std::vector<std::string> Shapes() {
    std::vector<std::string> shapes;
    for (int k = 0; k < static_cast<int>(tessellon::Shape::enumLength); ++k)
        shapes.emplace_back(tessellon::ToString(static_cast<tessellon::Shape>(k)));
    return shapes;
}

// Puts the comma before each name but the first, so none is left hanging at the end.
std::string ShapeNames() {
    std::string names;
    for (const std::string& shape : Shapes()) names += (names.empty() ? "" : ", ") + shape;
    return names;
}

// Exact, lower-case names; nothing for others. Check uses the empty result to refuse the flag, so
// main can pass the result on without testing it again.
std::optional<tessellon::engine::RendererChoice> RendererFromName(const std::string& name) {
    using tessellon::engine::RendererChoice;
    if (name == "auto") return RendererChoice::Auto;
    if (name == "software") return RendererChoice::Software;
    if (name == "gpu") return RendererChoice::Gpu;
    return std::nullopt;
}

// Flags that parse but do not make sense together, or name what is not there; checked before
// anything starts, so a refused run touches no data folder.
std::optional<std::string> Check(const Flags& flags) {
    const bool playsByItself = flags.autoplay || flags.restless;
    if (!flags.field.empty() && !playsByItself) return "--field goes with --autoplay or --restless";
    if (flags.fast && !flags.autoplay) return "--fast goes with --autoplay";
    if (!flags.policy.empty() && !flags.autoplay) return "--policy goes with --autoplay";
    // A policy is made just to learn whether the name exists, then dropped, hence the token budget
    // of 1. The one that plays is made in main.
    if (!flags.policy.empty() && !tessellon::Policy::Named(flags.policy, 1))
        return "unknown policy " + flags.policy + "; the policies are random, greedy, coach";
    // Also refuses a budget without --policy, since the default player is random.
    if (flags.budget && flags.policy != "coach") return "--budget goes with --policy coach";
    if (flags.autoplay && flags.restless) return "--autoplay and --restless are two different runs";
    if (!flags.daily.empty() && !tessellon::CalendarDay::Parse(flags.daily))
        return "--daily needs a date as YYYY-MM-DD, from 1970-01-01 on";
    if (!flags.daily.empty() && (playsByItself || !flags.replay.empty()))
        return "--daily opens the challenge for a player or a script; it takes no --autoplay, --restless or --replay";
    if (!flags.replay.empty() && (playsByItself || !flags.script.empty()))
        return "--replay plays a replay by itself; it takes no --autoplay, --restless or --script";
    if (flags.ads && flags.noAds) return "--ads and --no-ads say opposite things";
    if (playsByItself && !flags.script.empty()) return "--autoplay and --restless play by themselves; they take no --script";
    if (playsByItself && flags.intro) return "--autoplay and --restless start in the game; they take no --intro";
    if (!flags.renderer.empty() && !RendererFromName(flags.renderer))
        return "unknown renderer " + flags.renderer + "; the renderers are auto, software, gpu";
    // ShapeFromName needs somewhere to put its answer; the value is dropped, as the field travels
    // on by its name.
    tessellon::Shape shape = tessellon::Shape::Hexagon;
    if (!flags.field.empty() && !tessellon::ShapeFromName(flags.field, shape))
        return "unknown field " + flags.field + "; the fields are " + ShapeNames();
    // "-" is standard input, so there is no file to look at.
    if (flags.script.empty() || flags.script == "-") return std::nullopt;
    std::error_code ignored;
    // Tested before access, which would accept a readable folder. With the error code passed in, a
    // missing path gives false instead of an exception, and access below then supplies the reason.
    if (std::filesystem::is_directory(flags.script, ignored)) return "the script " + flags.script + " is a folder";
    if (::access(flags.script.c_str(), R_OK) != 0)
        return "cannot read the script " + flags.script + ": " + std::strerror(errno);
    return std::nullopt;
}

// A player's window begins with the start screen; runs that drive the game (headless, scripted)
// begin in the game unless --intro asks for the start screen.
bool BuildScene(const Flags& flags) {
    // For example, a plain start opens the start screen, while --script, --replay or --headless
    // open the main scene unless --intro is there. main has already set headless for --autoplay
    // and --restless, so they begin in the main scene.
    const bool intro = flags.intro || (!flags.runtime.headless && flags.script.empty() && flags.replay.empty());
    try {
        tessellon::LanguageChoice::Apply();
        // Both scenes are registered before Load, which picks one by name.
        tessellon::MainScene::Register();
        tessellon::StartScene::Register();
        tessellon::engine::Scene::Load(intro ? tessellon::StartScene::name : tessellon::MainScene::name);
        return true;
    } catch (const std::exception& e) {
        // A failure while building ends here as a log entry and false, and main turns that into
        // exit status 1.
        tessellon::engine::Log::Error(std::string("cannot build the game: ") + e.what());
        return false;
    }
}

// A replay is watched in a data folder made for the run and removed after it: its game must not take
// the place of the player's own saved game on that field. The player's settings come along (the
// language, the look, the pace, the sound, the window's place); their games and figures stay behind.
struct ThrowawayFolder {
    // Has to be spelled out: declaring the deleted copy constructor below removes the implicit
    // default one.
    ThrowawayFolder() = default;
    // Returns whether the folder was made.
    bool Make(const std::string& playerFolder) {
        std::error_code error;
        // mkdtemp overwrites the six X in this string with the name it chose, so the string must
        // be writable.
        std::string pattern = (std::filesystem::temp_directory_path(error) / "tessellon-replay-XXXXXX").string();
        if (error || !mkdtemp(pattern.data())) return false;
        // Set once the folder exists; until then path stays empty and the destructor removes
        // nothing.
        path = pattern;
        const std::string settings = std::string("/") + tessellon::engine::Settings::fileName;
        std::filesystem::copy_file(playerFolder + settings, path + settings, error);  // none yet: the defaults
        return true;
    }
    ~ThrowawayFolder() {
        // The overload with an error code reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time, and do so while the first owner still
    // uses it.
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
    std::string path;
};

// --replay in a window: the replay read, and its data folder made, before anything starts; no adverts
// unless asked for. Nothing when the run must end (said on the way).
std::optional<tessellon::Replay> PrepareToWatch(Flags& flags, ThrowawayFolder& folder) {
    // Holds either the replay or the text saying why it was refused.
    std::variant<tessellon::Replay, std::string> loaded = tessellon::ReplayCheck::Load(flags.replay);
    if (const std::string* refused = std::get_if<std::string>(&loaded)) {
        std::cout << *refused << "\n";
        return std::nullopt;
    }
    // This reference may be flags.runtime.dataFolder itself, so it has to be used before that
    // string is replaced below.
    const std::string& playerFolder =
        flags.runtime.dataFolder.empty() ? tessellon::engine::FileSystem::DataFolder() : flags.runtime.dataFolder;
    if (!folder.Make(playerFolder)) {
        std::cerr << "tessellon: cannot make a data folder to watch the replay in\n";
        return std::nullopt;
    }
    // From here on the run's data folder is the throwaway one. main builds the runtime from these
    // options afterwards, so this must come first.
    flags.runtime.dataFolder = folder.path;
    if (!flags.ads) tessellon::ADSManager::displayAdverts = false;
    // The text alternative has returned above, so the replay is there to be moved out.
    return std::move(std::get<tessellon::Replay>(loaded));
}

// A run stopped by a signal has quit cleanly (saved, as a normal quit); its status says it was stopped.
int ExitStatus(int status) {
    // The shell's convention: SIGINT, number 2, gives 130 and SIGTERM, number 15, gives 143. A
    // stop outranks the status passed in, even a failing one.
    return tessellon::engine::StopSignal::Requested() ? 128 + tessellon::engine::StopSignal::Number() : status;
}

std::string Stopped() {
    using tessellon::engine::StopSignal;
    return StopSignal::Requested() ? ", stopped by " + StopSignal::Name() : "";
}

}  // namespace

// Refuses bad flags with status 2 before the runtime exists. The headless replay and --fast need
// no scene and return early; other runs build the scene, run one frame so that its components
// start, and then go to autoplay, the restless player, or the script and frame loop. Status 1
// means that a run could not start or failed.
int main(int argc, char** argv) {
    Flags flags;
    bool help = false, version = false;
    std::optional<std::string> error = Parse(argc, argv, flags, help, version);
    // Comes before Check, so --help also answers a line whose flags do not fit together. With both
    // asked for, the help wins.
    if (!error && (help || version)) {
        std::cout << (help ? kUsage : "tessellon " TESSELLON_VERSION "\n");
        return 0;
    }
    if (!error) error = Check(flags);
    if (error) {
        std::cerr << "tessellon: " << *error << " (see --help)\n";
        return 2;
    }
    // Left unset without the flag, so that the stored setting can decide.
    if (!flags.renderer.empty()) flags.runtime.renderer = RendererFromName(flags.renderer);
    // With one of the two given, ads alone tells which, since Check has refused both together.
    if (flags.ads || flags.noAds) tessellon::ADSManager::displayAdverts = flags.ads;
    const bool watchReplay = !flags.replay.empty() && !flags.runtime.headless;
    std::optional<tessellon::Replay> watched;
    // Declared before the runtime, so in the native build it is destroyed after it, and the folder
    // goes once the runtime is done with it.
    ThrowawayFolder watchFolder;
    // The assignment is meant: an empty result ends the run, and PrepareToWatch has already said
    // why.
    if (watchReplay && !(watched = PrepareToWatch(flags, watchFolder))) return 1;
    if (flags.autoplay > 0 || flags.restless > 0 || (!flags.replay.empty() && !watchReplay)) {
        flags.runtime.headless = true;
        // These runs need no pictures, so drawing is switched on just for a screenshot.
        flags.runtime.draw = !flags.screenshot.empty();
    }
#ifdef __EMSCRIPTEN__
    static tessellon::engine::Runtime runtime(flags.runtime);  // the browser runs its frames after main returns
#else
    tessellon::engine::Runtime runtime(flags.runtime);
#endif
    // Made for every run, though just the autoplay runs use it. Check has let through known names
    // alone. The 50 is the default that kUsage gives.
    const std::unique_ptr<tessellon::Policy> policy =
        tessellon::Policy::Named(flags.policy.empty() ? "random" : flags.policy, static_cast<int>(flags.budget ? flags.budget : 50));
    // Checks the replay without building a scene. If the runtime did not start, this block and the
    // next are skipped and the test before BuildScene returns 1.
    if (runtime.ok() && !flags.replay.empty() && !watchReplay) {
        const int status = tessellon::ReplayCheck::Run(flags.replay, std::cout);
        runtime.RequestClose();
        return status;
    }
    if (runtime.ok() && flags.fast) {
        const std::string field = flags.field.empty() ? "Hexagon" : flags.field;
        const bool failed =
            tessellon::Autoplay::RunFast(static_cast<int>(flags.autoplay), field, std::cout, *policy).failed;
        runtime.RequestClose();
        return failed ? 1 : 0;
    }
    // Set before the scene is built, so it holds for challenges opened later from the start screen
    // as well as for the one opened below.
    if (!flags.daily.empty()) tessellon::ModeController::dailyDay = tessellon::CalendarDay::Parse(flags.daily);
    // Set before the scene is built. The run's data folder is the throwaway one by now, so the
    // player's own progress stays as it was.
    if (watched) tessellon::engine::Settings::SetInt(tessellon::SettingsKeys::tutorialProgress, 1);
    if (!runtime.ok() || !BuildScene(flags)) return 1;
    runtime.Frame();  // the scene's first frame: its components start
    tessellon::ReplayPlayer* replayPlayer = nullptr;
    if (watched) {
        // The scene owns the component; this pointer just borrows it, and is null when no replay
        // is watched.
        replayPlayer = &tessellon::engine::Scene::CreateRoot("Replay").AddComponent<tessellon::ReplayPlayer>();
        // Copied first because the replay is moved into Watch, and the message below still needs
        // the name.
        const std::string field = watched->field;
        if (!replayPlayer->Watch(std::move(*watched))) {
            std::cout << "replay " << flags.replay << ": refused at line 2: no field " << field << "\n";
            runtime.RequestClose();
            return 1;
        }
    }
    // A run that begins on the main screen opens the asked day's challenge at once.
    if (!flags.daily.empty() && tessellon::engine::Scene::currentName() == tessellon::MainScene::name)
        tessellon::ModeController::OpenDaily();
#ifdef __EMSCRIPTEN__
    // The browser build leaves main here, so the autoplay, script, frame limit and screenshot
    // steps below belong to the native build.
    tessellon::engine::WebFrameLoop::Run(runtime);
    return 0;
#endif

    if (flags.autoplay > 0) {
#ifdef NDEBUG
        constexpr bool checkInvariants = false;
#else
        constexpr bool checkInvariants = true;  // debug builds check the board after every move
#endif
        const std::string field = flags.field.empty() ? "Hexagon" : flags.field;
        auto totals = tessellon::Autoplay::Run(runtime, static_cast<int>(flags.autoplay), field, std::cout, checkInvariants, *policy);
        if (!flags.screenshot.empty()) runtime.SaveScreenshot(flags.screenshot);
        // A run may have quit already, for instance when stopped by a signal; the close is
        // requested just when it has not.
        if (!runtime.quit()) runtime.RequestClose();
        return ExitStatus(totals.failed ? 1 : 0);
    }

    if (flags.restless > 0) {
        // Without --field the restless player gets every shape, otherwise a list of one.
        const std::vector<std::string> fields = flags.field.empty() ? Shapes() : std::vector{flags.field};
        auto totals = tessellon::RestlessPlayer::Run(runtime, flags.runtime.seed, flags.restless, fields, std::cout);
        const bool clean = totals.failure.empty();  // the player checks the log itself
        std::cout << "restless: " << totals.actions << " actions, " << totals.sessions << " sessions, "
                  << totals.fieldsOpened << " fields opened, " << totals.gamesEnded << " games ended, "
                  << totals.movesChecked << " moves checked" << (clean ? "" : ", FAILED") << Stopped() << std::endl;
        if (!flags.screenshot.empty()) runtime.SaveScreenshot(flags.screenshot);
        if (!runtime.quit()) runtime.RequestClose();
        return ExitStatus(clean ? 0 : 1);
    }

    int status = 0;
    tessellon::ScriptDriver driver(runtime);
    if (flags.script == "-") {
        driver.RunInteractive(STDIN_FILENO, std::cout);
    } else if (!flags.script.empty() && !driver.RunFile(flags.script, std::cerr)) {
        // A script that fails also skips the frame loop below, but the screenshot is still
        // written.
        status = 1;
    }
    const bool scripted = !flags.script.empty();
    // -1 means no limit. Without --frames, a window gets -1, a headless run 300, and a headless
    // script 0, as it ends with its script.
    long long frames = flags.frames.value_or(flags.runtime.headless ? (scripted ? 0 : 300) : -1);
    // A script in a window carries on into the loop, so the game stays open after the last
    // command.
    if (status == 0 && !(scripted && flags.runtime.headless && !flags.frames)) {
        // Compares the game's own frame count, not the passes of this loop, so frames run before
        // it count towards --frames: after a script that took 120, --frames 100 adds none.
        while (!runtime.quit() && (frames < 0 || tessellon::engine::GameTime::frameCount() < frames)) {
            runtime.WaitForNextFrame();
            runtime.Frame();
        }
    }
    // Taken before the close is requested. A picture that cannot be written makes the run fail.
    if (!flags.screenshot.empty() && !runtime.SaveScreenshot(flags.screenshot)) status = 1;
    // A replay left before its end, by closing the window or by --frames, prints no verdict and
    // does not change the status.
    if (replayPlayer && replayPlayer->Ended()) {
        std::cout << "replay " << flags.replay << ": " << replayPlayer->Verdict() << "\n";
        if (!replayPlayer->Reached()) status = 1;
    }
    if (!runtime.quit()) runtime.RequestClose();
    return ExitStatus(status);
}
