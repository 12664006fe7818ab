#pragma once
// On a label: the price of opening a new field.
#include "engine/component.h"

namespace tessellon::engine {
class Text;
}

namespace tessellon {

class NewFieldPriceText : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Text* price = nullptr;
};

}  // namespace tessellon
