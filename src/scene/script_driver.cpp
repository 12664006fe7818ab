#include "scene/script_driver.h"

#include <SDL_keyboard.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/line_reader.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "presentation/hexagon_controller.h"
#include "presentation/ui_tween_base.h"
#include "scene/state_dump.h"
#include "ui/hint_controller.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {

constexpr double kSettleLimit = 60;

std::vector<std::string> Words(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

std::optional<bool> OnOff(const std::string& s) {
    if (s == "on") return true;
    if (s == "off") return false;
    return std::nullopt;
}

using Kind = ScriptCommand::Kind;
using Read = engine::LineReader::Result;

std::string TooLongLine() {
    return "the line is longer than " + std::to_string(engine::LineReader::longestLine) + " bytes";
}

// An SDL key name, spaces and all (Left, Return, Keypad Enter, Left Shift, F11, u), after any of
// "Shift+", "Ctrl+" and "Alt+", each at most once, for the modifiers held (Shift+Tab, Ctrl+Q).
bool ReadKey(const std::string& name, ScriptCommand& c) {
    constexpr std::pair<std::string_view, int> kModifiers[] = {{"Shift+", KMOD_LSHIFT}, {"Ctrl+", KMOD_LCTRL}, {"Alt+", KMOD_LALT}};
    c.name = name;
    std::string_view key = name;
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, modifier] : kModifiers)
            if (key.starts_with(prefix) && !(c.modifiers & modifier)) {
                c.modifiers |= modifier;
                key.remove_prefix(prefix.size());
                more = true;
            }
    }
    c.i = SDL_GetKeyFromName(std::string(key).c_str());
    return c.i != SDLK_UNKNOWN;
}

// A command word, its kind and its usage; a line of the command has as many words as its usage.
struct Form {
    const char* word;
    Kind kind;
    const char* usage;
};

constexpr Form kForms[] = {
    {"tap", Kind::Tap, "tap I J"},
    {"field", Kind::Field, "field SHAPE"},
    {"click", Kind::Click, "click NAME"},
    {"back", Kind::Back, "back"},
    {"wait", Kind::Wait, "wait SECONDS"},
    {"settle", Kind::Settle, "settle"},
    {"pause", Kind::Pause, "pause on|off"},
    {"focus", Kind::Focus, "focus on|off"},
    {"key", Kind::Key, "key NAME"},
    {"screenshot", Kind::Screenshot, "screenshot FILE"},
    {"dump", Kind::Dump, "dump FILE"},
    {"quit", Kind::Quit, "quit"},
};

// A key's name is the rest of the line, its words one space apart (Keypad Enter).
std::vector<std::string> KeyWords(const std::vector<std::string>& w) {
    if (w.size() <= 2) return w;
    std::string name = w[1];
    for (size_t k = 2; k < w.size(); ++k) name += " " + w[k];
    return {w[0], name};
}

// Fills the command's arguments from the line's words (as many as its usage has); false when a word
// does not fit.
bool ReadArguments(const std::vector<std::string>& w, ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Tap:
            return ParseInt(w[1], c.i) && ParseInt(w[2], c.j);
        case Kind::Wait:
            return ParseNumber(w[1], c.seconds);
        case Kind::Pause:
        case Kind::Focus: {
            const std::optional<bool> on = OnOff(w[1]);
            c.on = on.value_or(false);
            return on.has_value();
        }
        case Kind::Key:
            return ReadKey(w[1], c);
        case Kind::Field:
        case Kind::Click:
        case Kind::Screenshot:
        case Kind::Dump:
            c.name = w[1];
            return true;
        default:
            return true;
    }
}

// A move, merge or batch is under way while any routine of the board runs: that also covers the
// pause before a batch and the count-ups of score and coins.
bool BoardBusy() {
    const GameController* board = GameController::instance;
    return board && (board->isMoving() || board->isSpawning() || board->isCombining() || engine::Scheduler::CountFor(board) > 0);
}

// The coach's hint being thought about, if any: a settled game shows its answer.
HintController* Thinking() {
    HintController* hint = HintController::OnScene();
    return hint && hint->Thinking() ? hint : nullptr;
}

}  // namespace

void ScriptDriver::Step() { runtime_.Frame(); }

bool ScriptDriver::Settled() { return !BoardBusy() && UITweenBase::OncePassesRunning() == 0; }

bool ScriptDriver::quit() const { return runtime_.quit(); }

void ScriptDriver::RunSeconds(double seconds) {
    const double end = engine::GameTime::timePrecise() + seconds - 1e-9;
    while (!quit() && engine::GameTime::timePrecise() < end) Step();
}

bool ScriptDriver::Settle() {
    const double end = engine::GameTime::timePrecise() + kSettleLimit;
    while (!quit() && engine::GameTime::timePrecise() < end) {
        if (HintController* hint = Thinking()) hint->AwaitAnswer();
        else if (Settled()) return true;
        Step();
    }
    return quit();
}

std::optional<std::string> ScriptDriver::Tap(int i, int j) {
    const GameController* board = GameController::instance;
    if (!board || !board->backField().Inside(i, j)) return "no board position " + std::to_string(i) + "," + std::to_string(j);
    const engine::SceneObject* target = nullptr;
    if (board->cells().Inside(i, j) && board->cells()(i, j)) target = &board->cells()(i, j)->gameObject();
    else if (board->backField()(i, j)) target = &board->backField()(i, j)->gameObject();
    if (!target) return "no slot at " + std::to_string(i) + "," + std::to_string(j);
    runtime_.QueueTap(engine::Input::CentreOf(*target));
    Step();
    return std::nullopt;
}

// Once the windows' panel has come to rest (a window sliding in stands still, one sliding out is
// gone; at most 1 s), taps the front-most shown object of that name: drawing goes depth first, so the
// last one met is in front.
std::optional<std::string> ScriptDriver::Click(const std::string& name) {
    const engine::SceneObject* screens = engine::Scene::Find("Screens");
    const UIController* ui = screens ? screens->GetComponent<UIController>() : nullptr;
    const double restBy = engine::GameTime::timePrecise() + 1;
    while (!quit() && ui && ui->PanelMoving() && engine::GameTime::timePrecise() < restBy) Step();
    const engine::SceneObject* target = nullptr;
    bool named = false;
    const auto find = [&](const auto& self, const engine::SceneObject& o) -> void {
        if (o.name() == name) {
            named = true;
            if (o.activeInHierarchy()) target = &o;
        }
        for (const auto& child : o.children()) self(self, *child);
    };
    for (const auto& root : engine::Scene::roots()) find(find, *root);
    if (!named) return "no object named " + name;
    if (!target) return name + " is not shown";
    runtime_.QueueTap(engine::Input::CentreOf(*target));
    Step();
    return std::nullopt;
}

std::variant<ScriptCommand, std::string> ScriptDriver::Parse(const std::string& line) {
    std::vector<std::string> w = Words(line);
    if (w.empty()) return ScriptCommand{};
    for (const Form& form : kForms) {
        if (w[0] != form.word) continue;
        ScriptCommand command;
        command.kind = form.kind;
        if (form.kind == Kind::Key) w = KeyWords(w);
        if (w.size() != Words(form.usage).size() || !ReadArguments(w, command))
            return std::string("usage: ") + form.usage;
        // An endless or absurdly long wait is a mistake in the script, not a wish to hang.
        if (form.kind == Kind::Wait && !(command.seconds >= 0 && command.seconds <= longestWait))
            return "wait takes 0 to " + std::to_string(static_cast<int>(longestWait)) + " seconds";
        return command;
    }
    return "unknown command \"" + w[0] + "\"";
}

std::optional<std::string> ScriptDriver::Execute(const std::string& line) {
    auto parsed = Parse(line);
    if (const std::string* error = std::get_if<std::string>(&parsed)) return *error;
    return Execute(std::get<ScriptCommand>(parsed));
}

std::optional<std::string> ScriptDriver::Execute(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Nothing:
            return std::nullopt;
        case Kind::Tap:
            return Tap(c.i, c.j);
        case Kind::Field:
            return Click("Mode_" + c.name);
        case Kind::Click:
            return Click(c.name);
        case Kind::Back:
            runtime_.QueueBack();
            break;
        case Kind::Key:
            runtime_.QueueKey(c.i, static_cast<uint16_t>(c.modifiers));
            break;
        case Kind::Wait:
            RunSeconds(c.seconds);
            return std::nullopt;
        case Kind::Settle:
            if (!Settle()) return "the game did not settle within 60 s";
            return std::nullopt;
        case Kind::Pause:
            runtime_.SendPause(c.on);
            break;
        case Kind::Focus:
            runtime_.SendFocus(c.on);
            break;
        case Kind::Screenshot:
            if (!runtime_.SaveScreenshot(c.name)) return "cannot write " + c.name;
            return std::nullopt;
        case Kind::Dump:
            if (!engine::FileSystem::WriteAtomic(c.name, StateDump::Make().dump(1) + "\n")) return "cannot write " + c.name;
            return std::nullopt;
        case Kind::Quit:
            runtime_.RequestClose();
            return std::nullopt;
    }
    Step();  // the event sent above is handled in this frame
    return std::nullopt;
}

bool ScriptDriver::RunFile(const std::string& path, std::ostream& errors) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        errors << "cannot read the script " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    engine::LineReader in(fd);
    const bool ran = RunLines(in, path, errors);
    ::close(fd);
    return ran;
}

// A stop signal ends the script where it is, as its end would.
bool ScriptDriver::RunLines(engine::LineReader& in, const std::string& path, std::ostream& errors) {
    std::string line;
    for (int number = 1; !quit(); ++number) {
        const Read got = in.Next(line);
        if (got == Read::End || got == Read::Stopped) return true;
        if (got == Read::Failed) {  // a folder opens, but reading it fails
            errors << "cannot read the script " << path << ": " << in.error() << "\n";
            return false;
        }
        const std::optional<std::string> error = got == Read::TooLong ? TooLongLine() : Execute(line);
        if (error) {
            errors << path << ": line " << number << ": " << *error << "\n";
            return false;
        }
    }
    return true;
}

void ScriptDriver::RunInteractive(int fd, std::ostream& out) {
    engine::LineReader in(fd);
    std::string line;
    for (int number = 1; !quit(); ++number) {
        const Read got = in.Next(line);
        if (got == Read::End || got == Read::Stopped) return;
        if (got == Read::Failed) {
            out << "error: cannot read the commands: " << in.error() << std::endl;
            return;
        }
        if (got == Read::TooLong) {
            out << "error: line " << number << ": " << TooLongLine() << std::endl;
            continue;
        }
        const auto parsed = Parse(line);
        const ScriptCommand* command = std::get_if<ScriptCommand>(&parsed);
        if (command && command->kind == Kind::Nothing) continue;
        const std::optional<std::string> error = command ? Execute(*command) : std::get<std::string>(parsed);
        out << (error ? "error: " + *error : std::string("ok")) << std::endl;
    }
}

}  // namespace tessellon
