#pragma once
// Builds the share card's layout (a root of its own that the screen never shows: a capture of the
// board under a headline and the best score, 1080 x 1080 pixels) and the screenshot manager that
// makes it, for the board whose field it captures; the caller names the screens over the board that
// it hides while it captures the game.
#include "engine/scene_object.h"

namespace tessellon {

class GameController;
class ScreenshotManager;

class ShareCardBuilder {
public:
    static constexpr int cardSize = 1080;  // pixels, and units of the card's layout
    static ScreenshotManager& Build(engine::SceneObject& screens, const GameController& board);
};

}  // namespace tessellon
