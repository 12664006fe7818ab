#pragma once
// A flash in the board's own shape: on its first frame it lays a copy of each slot's hexagon under
// itself, where the slot is, so that a fader over it lights and fades the field, not a rectangle.
#include <memory>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace tessellon {

class GameController;

class FieldFlash : public engine::Component {
public:
    const GameController* board = nullptr;  // the board whose slots it copies, handed in as it is made
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color{1, 1, 1, 1};

    void OnStart() override;
};

}  // namespace tessellon
