#pragma once
// On a root of the scene: that tree is never drawn on the screen, only into a picture of its own
// size when asked (the share card). The capture of the screen is here too: the scene as the screen
// shows it, drawn into a picture at one pixel a canvas unit whatever the window's size.
#include "engine/component.h"
#include "engine/picture.h"

namespace tessellon::engine {

class OffscreenCamera : public Component {
public:
    int width = 1080, height = 1080;  // pixels of the picture

    // The tree drawn alone, its rectangle filling the picture: 24-bit RGB, or empty (and a log line).
    // The object must be shown.
    Picture Render() const;
    // The screen's scene drawn once, 24-bit RGB, canvas-sized; empty (and a log line) when it cannot.
    static Picture CaptureScreen();
    // Whether the root is one of these (the screen leaves it out).
    static bool OffscreenOnly(const SceneObject& root);
};

}  // namespace tessellon::engine
