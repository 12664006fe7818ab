/*
 * Creates a fixed stock of inactive slot and cell objects and lends them from the front of two
 * queues. The queues are static, so the Take functions need no Pool instance, but they find
 * objects only after OnCreate has run.
 */
#include "board/pool.h"

#include "board/button_controller.h"
#include "engine/log.h"
#include "flow/game_config.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

int Pool::Size() { return GameConfig::maxWidth * GameConfig::maxHeight; }

void Pool::Fill(std::deque<engine::SceneObject*>& queue, const engine::Prefab& prefab, engine::SceneObject& holder) {
    for (int k = 0; k < Size(); ++k) {
        engine::SceneObject& copy = prefab.Instantiate(holder);
        copy.SetActive(false);
        copy.SetEulerAngles({0, 0, -90});  // the hexagon picture is flat-topped; the board's are pointy
        queue.push_back(&copy);
    }
}

void Pool::OnCreate() {
    // Static queues outlive a Pool instance, so leftover pointers are dropped before new ones go
    // in.
    field.clear();
    cells.clear();
    Fill(field, ground, *fielHolder);
    Fill(cells, cell, *cellsHolder);
}

// Only the pointers are dropped here; the queues do not own the objects.
void Pool::OnDestroy() {
    field.clear();
    cells.clear();
}

template <class T>
static T* TakeFrom(std::deque<engine::SceneObject*>& queue, const char* what) {
    if (queue.empty()) {
        engine::Log::Error(std::string("the ") + what + " pool is empty");
        return nullptr;
    }
    engine::SceneObject* o = queue.front();
    queue.pop_front();
    return o->GetComponent<T>();
}

ButtonController* Pool::TakeSlot() { return TakeFrom<ButtonController>(field, "slot"); }
HexagonController* Pool::TakeCell() { return TakeFrom<HexagonController>(cells, "cell"); }

}  // namespace tessellon
