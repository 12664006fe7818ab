#pragma once
// On a label: the price of a field mode, which is free.
#include "engine/component.h"

namespace tessellon::engine {
class Text;
}

namespace tessellon {

class ModePriceText : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Text* price = nullptr;
};

}  // namespace tessellon
