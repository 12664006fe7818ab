#include "scene/script_driver.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "presentation/hexagon_controller.h"
#include "presentation/ui_tween_base.h"
#include "scene/state_dump.h"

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

bool ParseSeconds(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

std::optional<bool> OnOff(const std::string& s) {
    if (s == "on") return true;
    if (s == "off") return false;
    return std::nullopt;
}

// The centre of an object's rectangle, in canvas units.
engine::Vec2 CentreOf(const engine::SceneObject& o) {
    engine::Vec2 size = o.rectSize();
    return o.WorldMatrix().Apply({(0.5f - o.pivot().x) * size.x, (0.5f - o.pivot().y) * size.y});
}

// A move, merge or batch is under way while any routine of the board runs: that also covers the
// pause before a batch and the count-ups of score and coins.
bool BoardBusy() {
    const GameController* board = GameController::instance;
    return board && (board->isMoving || board->isSpawning || board->isCombining || engine::Scheduler::CountFor(board) > 0);
}

}  // namespace

void ScriptDriver::Step() { runtime_.Frame(); }

bool ScriptDriver::quit() const { return runtime_.quit(); }

void ScriptDriver::RunSeconds(double seconds) {
    const double end = engine::GameTime::timePrecise() + seconds - 1e-9;
    while (!quit() && engine::GameTime::timePrecise() < end) Step();
}

bool ScriptDriver::Settle() {
    const double end = engine::GameTime::timePrecise() + kSettleLimit;
    while (!quit() && engine::GameTime::timePrecise() < end) {
        if (!BoardBusy() && UITweenBase::OncePassesRunning() == 0) return true;
        Step();
    }
    return quit();
}

std::optional<std::string> ScriptDriver::Tap(int i, int j) {
    const GameController* board = GameController::instance;
    if (!board || !board->backField.Inside(i, j)) return "no board position " + std::to_string(i) + "," + std::to_string(j);
    const engine::SceneObject* target = nullptr;
    if (board->cells.Inside(i, j) && board->cells(i, j)) target = &board->cells(i, j)->gameObject();
    else if (board->backField(i, j)) target = &board->backField(i, j)->gameObject();
    if (!target) return "no slot at " + std::to_string(i) + "," + std::to_string(j);
    runtime_.QueueTap(CentreOf(*target));
    Step();
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Click(const std::string& name) {
    const engine::SceneObject* target = engine::Scene::Find(name);
    if (!target) return "no object named " + name;
    if (!target->activeInHierarchy()) return name + " is not shown";
    runtime_.QueueTap(CentreOf(*target));
    Step();
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Execute(const std::string& line) {
    std::vector<std::string> w = Words(line);
    if (w.empty()) return std::nullopt;
    const std::string& command = w[0];
    auto arity = [&](size_t n) { return w.size() == n + 1; };
    if (command == "tap") {
        int i = 0, j = 0;
        if (!arity(2) || !ParseInt(w[1], i) || !ParseInt(w[2], j)) return "usage: tap I J";
        return Tap(i, j);
    }
    if (command == "field") {
        if (!arity(1)) return "usage: field SHAPE";
        return Click("Mode_" + w[1]);
    }
    if (command == "click") {
        if (!arity(1)) return "usage: click NAME";
        return Click(w[1]);
    }
    if (command == "back") {
        if (!arity(0)) return "usage: back";
        runtime_.QueueBack();
        Step();
        return std::nullopt;
    }
    if (command == "wait") {
        double seconds = 0;
        if (!arity(1) || !ParseSeconds(w[1], seconds)) return "usage: wait SECONDS";
        RunSeconds(seconds);
        return std::nullopt;
    }
    if (command == "settle") {
        if (!arity(0)) return "usage: settle";
        if (!Settle()) return "the game did not settle within 60 s";
        return std::nullopt;
    }
    if (command == "pause" || command == "focus") {
        auto on = arity(1) ? OnOff(w[1]) : std::nullopt;
        if (!on) return "usage: " + command + " on|off";
        if (command == "pause") runtime_.SendPause(*on);
        else runtime_.SendFocus(*on);
        Step();
        return std::nullopt;
    }
    if (command == "screenshot") {
        if (!arity(1)) return "usage: screenshot FILE";
        if (!runtime_.SaveScreenshot(w[1])) return "cannot write " + w[1];
        return std::nullopt;
    }
    if (command == "dump") {
        if (!arity(1)) return "usage: dump FILE";
        if (!engine::FileSystem::WriteAtomic(w[1], StateDump::Make().dump(1) + "\n")) return "cannot write " + w[1];
        return std::nullopt;
    }
    if (command == "quit") {
        if (!arity(0)) return "usage: quit";
        runtime_.RequestClose();
        return std::nullopt;
    }
    return "unknown command \"" + command + "\"";
}

bool ScriptDriver::RunFile(const std::string& path, std::ostream& errors) {
    std::ifstream in(path);
    if (!in) {
        errors << "cannot read the script " << path << "\n";
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (quit()) break;
        if (auto error = Execute(line)) {
            errors << path << ": line " << number << ": " << *error << "\n";
            return false;
        }
    }
    return true;
}

void ScriptDriver::RunInteractive(std::istream& in, std::ostream& out) {
    for (std::string line; !quit() && std::getline(in, line);) {
        if (Words(line).empty()) continue;
        auto error = Execute(line);
        out << (error ? "error: " + *error : std::string("ok")) << std::endl;
    }
}

}  // namespace tessellon
