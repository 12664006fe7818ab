// The browser page's probe for its tests (web/tests): the game's state as the headless dump writes
// it, and where on the page a board slot or a named button is, in CSS pixels, so that a test taps
// it with real pointer and touch events. Reads only; part of the browser build alone.
#include <emscripten.h>

#include <string>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "presentation/hexagon_controller.h"
#include "scene/state_dump.h"

namespace {

std::string answer;  // the last answer, read by the page before the next call

const char* Where(const tessellon::engine::SceneObject* target) {
    tessellon::engine::Runtime* runtime = tessellon::engine::Runtime::Current();
    if (!target || !runtime) return "null";
    const tessellon::engine::Vec2 point = runtime->renderer().CanvasToWindow(tessellon::engine::Input::CentreOf(*target));
    answer = "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]";
    return answer.c_str();
}

const tessellon::engine::SceneObject* Shown(const tessellon::engine::SceneObject& o, const std::string& name) {
    const tessellon::engine::SceneObject* found = o.name() == name && o.activeInHierarchy() ? &o : nullptr;
    for (const auto& child : o.children())
        if (const auto* inner = Shown(*child, name)) found = inner;  // the last one drawn is in front
    return found;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tessellon_probe_dump() {
    answer = tessellon::StateDump::Make().dump();
    return answer.c_str();
}

// The cell at board position i,j, else its slot.
EMSCRIPTEN_KEEPALIVE const char* tessellon_probe_slot(int i, int j) {
    const tessellon::GameController* board = tessellon::GameController::instance;
    if (!board || !board->backField().Inside(i, j)) return "null";
    if (board->cells().Inside(i, j) && board->cells()(i, j)) return Where(&board->cells()(i, j)->gameObject());
    return Where(board->backField()(i, j) ? &board->backField()(i, j)->gameObject() : nullptr);
}

// The front-most shown object of that name.
EMSCRIPTEN_KEEPALIVE const char* tessellon_probe_object(const char* name) {
    const tessellon::engine::SceneObject* found = nullptr;
    for (const auto& root : tessellon::engine::Scene::roots())
        if (const auto* inner = Shown(*root, name)) found = inner;
    return Where(found);
}

}
