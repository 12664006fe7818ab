#pragma once
// On a label: the best score, rewritten at every score change.
#include "engine/component.h"

namespace tessellon::engine {
class Text;
}

namespace tessellon {

class TopScore : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnValueChanged();
    engine::Text* topScore = nullptr;
};

}  // namespace tessellon
