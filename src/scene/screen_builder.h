#pragma once
// Builds the screens over the board: the main screen with a button per field mode, the game screen
// with its labels and buttons, the tutorial overlays, the bonus tip, the combo banner, the floating
// coin text and the game-over screen; the windows come from WindowBuilder, the share card from
// ShareCardBuilder.
#include "engine/scene_object.h"
#include "flow/field_type.h"

namespace tessellon {

class GameController;
class GameManager;
class UIController;

class ScreenBuilder {
public:
    // Screens drawn behind the board (the queue's panel).
    static void BuildBehindBoard(engine::SceneObject& canvas);
    // Built after the board and its managers, which it hands to the screens.
    static UIController& Build(engine::SceneObject& canvas, const Field& fields, GameManager& manager, GameController& board);
};

}  // namespace tessellon
