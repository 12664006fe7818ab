#pragma once
// How quickly the presentation plays, the player's choice in the settings ("Animation speed"): the
// cells' travel steps, pop-ins, merge flights, floating texts, count-ups and the windows' slides take
// their designed time times Scale(). Off shows every end state at once. The game's own timings (the
// pause before a batch, the wait before the game-over screen) and repeating decorations keep theirs.
#include <cstdint>

namespace tessellon {

class Pace {
public:
    enum class Speed : int32_t { NORMAL = 0, FAST = 1, OFF = 2 };
    static constexpr const char* settingKey = "animationSpeed";  // stored as the Speed's number

    // The stored choice; an unknown number reads as normal.
    static Speed Current();
    static void Set(Speed speed);
    // The next choice in the settings' cycle: normal, fast, off, normal.
    static Speed Next(Speed speed);
    static const char* Name(Speed speed);  // "normal", "fast", "off"
    // 1 at normal, 0.5 fast, 0 off.
    static float Scale();
    // A presentation time in seconds at the chosen pace.
    static float Seconds(float designed) { return designed * Scale(); }
};

}  // namespace tessellon
