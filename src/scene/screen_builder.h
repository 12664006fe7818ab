#pragma once
// Builds the screens over the board: the main screen with a button per field mode, the in-game
// labels and pause button, the pause menu, the game-over panel and the quit request.
#include "board/field_type.h"
#include "engine/scene_object.h"

namespace tessellon {

class UIController;

class ScreenBuilder {
public:
    // Screens drawn behind the board (the queue's panel).
    static void BuildBehindBoard(engine::SceneObject& canvas);
    static UIController& Build(engine::SceneObject& canvas, const Field& fields);
};

}  // namespace tessellon
