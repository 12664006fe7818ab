#pragma once
// The component on every slot of the board: its board position.
#include <cstdint>

#include "engine/component.h"

namespace tessellon {

class ButtonController : public engine::Component {
public:
    int32_t i = 0;
    int32_t j = 0;
};

}  // namespace tessellon
