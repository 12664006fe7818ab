#pragma once
// The component on every slot of the board: its board position and its reach mark.
#include <cstdint>

#include "engine/component.h"

namespace tessellon::engine {
class SceneObject;
}

namespace tessellon {

class GameController;

class ButtonController : public engine::Component {
public:
    GameController* board = nullptr;  // the board the slot is on, handed in as the board lays out its field
    int32_t i = 0;
    int32_t j = 0;
    engine::SceneObject* reachMark = nullptr;  // shown while the selected cell can move here

    void MarkReach(bool shown);

    // The player's tap on an empty slot: moves the selected cell here, if one is selected.
    void MovingCell();
};

}  // namespace tessellon
