#pragma once
// On a label: the game's score, rewritten at every score change and whenever the label is shown.
#include "engine/component.h"

namespace tessellon::engine {
class Text;
}

namespace tessellon {

class Score : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnScoresChanged();
    engine::Text* score = nullptr;
};

}  // namespace tessellon
