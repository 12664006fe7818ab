#pragma once
// Taps and the back key. A tap hits the front-most raycast target under the point (children in front
// of their parent, later siblings in front of earlier ones, subtrees of group faders that do not block
// input skipped); the nearest button on that object or above it is clicked if it is reachable.
// The back key is the input "Cancel" (Escape on a keyboard, back on a phone).
#include <string_view>

#include "engine/math_types.h"

namespace tessellon::engine {

class Button;
class SceneObject;

class Input {
public:
    static void BeginFrame() { cancelDown_ = false; }
    static void PressCancel() { cancelDown_ = true; }
    static bool GetButtonDown(std::string_view name) { return name == "Cancel" && cancelDown_; }

    // The object a tap at this canvas point would hit, and the button it would click (or nullptr).
    static SceneObject* HitAt(Vec2 canvas);
    static Button* ButtonAt(Vec2 canvas);
    // Pointer down and up: a click happens when both land on the same reachable button.
    static void PointerDown(Vec2 canvas);
    static void PointerUp(Vec2 canvas);
    // Down and up at once; returns whether a button was clicked.
    static bool Tap(Vec2 canvas);
    static void Reset();

private:
    static inline bool cancelDown_ = false;
    static inline Button* pressed_ = nullptr;
};

}  // namespace tessellon::engine
