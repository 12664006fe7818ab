#pragma once
// The field modes of the main screen: the list of fields, and the start of the first field of a
// chosen shape.
#include <vector>

#include "board/field_type.h"
#include "engine/component.h"

namespace tessellon {

class ModeController : public engine::Component {
public:
    Field fields;
    static inline std::vector<FieldType> currentModefields;

    // Starts the first field of this shape; a shape no field has does nothing.
    static void GetCurrentShape(Shape shape);

    void OnStart() override;
    void OnDestroy() override;
    static void ResetStatics() { currentModefields.clear(); }
};

// On a mode button: starts its shape when tapped.
class ModeButton : public engine::Component {
public:
    Shape thisShape = Shape::Hexagon;
    void ChooseField();
    void OnStart() override;
};

}  // namespace tessellon
