#pragma once
// On the game screen's undo button: inert and dimmed while there is no move to take back.
#include "engine/component.h"

namespace tessellon::engine {
class Button;
class GroupFader;
}  // namespace tessellon::engine

namespace tessellon {

class UndoButton : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Button* button_ = nullptr;
    engine::GroupFader* fader_ = nullptr;
};

}  // namespace tessellon
