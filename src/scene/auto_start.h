#pragma once
// Starts a game on the first field as soon as the scene runs (the main menu takes this over later).
#include "board/field_type.h"
#include "engine/component.h"

namespace tessellon {

class AutoStart : public engine::Component {
public:
    FieldType field;
    void OnStart() override;
};

}  // namespace tessellon
