#pragma once
// Taps and the back key. A tap hits the front-most raycast target under the point (children in front
// of their parent, later siblings in front of earlier ones, subtrees of group faders that do not block
// input skipped); the nearest button on that object or above it is clicked if it is reachable.
// The back key is the input "Cancel" (Escape on a keyboard, back on a phone). The keys pressed in a
// frame are kept for that frame (a few; more in one frame are dropped), and whether the pointer
// tapped in it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/math_types.h"

namespace tessellon::engine {

class Button;
class SceneObject;

// A key pressed: its SDL key code and whether Shift was held.
struct KeyPress {
    int32_t key = 0;
    bool shift = false;
};

class Input {
public:
    static void BeginFrame() {
        cancelDown_ = false;
        keyCount_ = 0;
        pointerUsed_ = false;
    }
    static void PressCancel() { cancelDown_ = true; }
    static bool GetButtonDown(std::string_view name) { return name == "Cancel" && cancelDown_; }
    static void PressKey(KeyPress key) {
        if (keyCount_ < keys_.size()) keys_[keyCount_++] = key;
    }
    static std::span<const KeyPress> KeysDown() { return {keys_.data(), keyCount_}; }
    static void NotePointer() { pointerUsed_ = true; }
    static bool PointerUsed() { return pointerUsed_; }
    // Where the pointer rests, in canvas units, while a piece of the game follows it (the platform
    // queues pointer motion only then, so motion never wakes a loop that nobody follows it for).
    static void FollowPointer(bool on) {
        followPointer_ = on;
        if (!on) hover_.reset();
    }
    static bool FollowingPointer() { return followPointer_; }
    static void PointerMoved(Vec2 canvas) { hover_ = canvas; }
    static std::optional<Vec2> Hover() { return hover_; }

    // The centre of an object's rectangle, in canvas units: where a tap on it lands.
    static Vec2 CentreOf(const SceneObject& o);

    // The object a tap at this canvas point would hit, and the button it would click (or nullptr).
    static SceneObject* HitAt(Vec2 canvas);
    static Button* ButtonAt(Vec2 canvas);
    // Pointer down and up: a click happens when both land on the same reachable button.
    static void PointerDown(Vec2 canvas);
    static void PointerUp(Vec2 canvas);
    // Clicks a button as a tap on it would (a handler's error is logged), if it is reachable.
    static bool Click(Button& button);
    // Down and up at once; returns whether a button was clicked.
    static bool Tap(Vec2 canvas);
    static void Reset();

private:
    static inline bool cancelDown_ = false;
    static inline std::array<KeyPress, 8> keys_{};
    static inline size_t keyCount_ = 0;
    static inline bool pointerUsed_ = false;
    static inline Button* pressed_ = nullptr;
    static inline bool followPointer_ = false;
    static inline std::optional<Vec2> hover_;
};

}  // namespace tessellon::engine
