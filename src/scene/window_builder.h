#pragma once
// Builds the windows that slide in over the game on the one panel the screen controller's tween
// moves: pause menu, settings, shop, the bonus pop-ups, the continue pop-up, the quit request, the
// tutorial menu, help and the new-field pop-up.
// The pause menu and the settings carry the music and sound switches; the pause menu the share card. Every button is named after the operation it calls.
#include "engine/scene_object.h"

namespace tessellon {

class CommandHandler;
class ScreenshotManager;
class UIController;

class WindowBuilder {
public:
    static void Build(engine::SceneObject& screens, UIController& ui, CommandHandler& commands, ScreenshotManager& shots);
};

}  // namespace tessellon
