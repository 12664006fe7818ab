#pragma once
// Every slot and cell object of the game, made once when the scene starts and lent out after that.
// 108 of each (the largest board, 9 x 12); the queues are never refilled by anyone but the board.
#include <deque>

#include "engine/component.h"
#include "engine/prefab.h"

namespace tessellon {

class ButtonController;
class HexagonController;

class Pool : public engine::Component {
public:
    engine::Prefab cell;    // carries HexagonController and a button
    engine::Prefab ground;  // carries ButtonController, an image and a button
    engine::SceneObject* fielHolder = nullptr;
    engine::SceneObject* cellsHolder = nullptr;

    static inline std::deque<engine::SceneObject*> field;  // free slot objects
    static inline std::deque<engine::SceneObject*> cells;  // free cell objects

    static int Size();
    // The front free object, or nullptr (with an error in the log) when none is left: the pools
    // never hand out an object they do not have.
    static ButtonController* TakeSlot();
    static HexagonController* TakeCell();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static void Fill(std::deque<engine::SceneObject*>& queue, const engine::Prefab& prefab, engine::SceneObject& holder);
};

}  // namespace tessellon
