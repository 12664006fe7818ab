#pragma once
// The start screen's way into the game: 2 s after its start the picture on "Mask" covers the start
// screen, 0.03 of opacity a frame, and once it reads 0.9 or more the scene "Main" loads. The object
// carrying this component outlives the load; over the game it then uncovers the game (the mask fades
// out and goes), and does nothing more. A player who taps or presses a key on the start screen
// does not wait the 2 s: the fade begins at once.
#include <memory>

#include "engine/animating.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace tessellon::engine {
class Image;
}

namespace tessellon {

class GameStart : public engine::Component {
public:
    static constexpr const char* gameScene = "Main";
    static constexpr float uncoverSeconds = 0.3f;

    void ChangeColor();

    void OnStart() override;
    void OnUpdate() override;

private:
    void FadeStep();
    // Over the game just loaded, fades the mask out and removes it.
    engine::Routine Uncover();

    engine::Image* mask = nullptr;
    bool StartChange = false;
    bool waiting_ = false;  // the 2 s before the fade are running
    engine::Animating fading_;  // each fade step is a frame of its own
};

}  // namespace tessellon
