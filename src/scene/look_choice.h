#pragma once
// The player's look, chosen in the settings ("Look"): as the desktop prefers (the default: light
// when the desktop prefers light, else dark), dark, light or high contrast. Apply shows the chosen
// look at once, in every scene and on the share card: it sets the renderers' colour swap from the
// palette (see palette.h). The desktop is asked once a run, the first time the look follows it.
#include <cstdint>
#include <string>

#include "scene/palette.h"

namespace tessellon {

class LookChoice {
public:
    enum class Choice : int32_t { DESKTOP = 0, DARK = 1, LIGHT = 2, HIGH_CONTRAST = 3 };
    static constexpr const char* settingKey = "look";  // stored as the Choice's number

    // The stored choice; an unknown number reads as the desktop's.
    static Choice Current();
    static void Set(Choice choice);
    // The next choice in the settings' cycle: desktop, dark, light, high contrast, desktop.
    static Choice Next(Choice choice);
    static const char* Name(Choice choice);  // "desktop", "dark", "light", "high contrast"
    static const char* Name(Look look);      // "dark", "light", "high contrast"
    // The look shown for the stored choice.
    static Look Shown();
    // Shows the look of the stored choice.
    static void Apply();
    // The settings' caption: "Look: light", "Look: desktop (dark)".
    static std::string Caption();
    // Forgets the desktop's answer (a fresh start of the application; the runtime's end clears the
    // colour swap).
    static void Reset() { desktop_ = -1; }

private:
    static inline int32_t desktop_ = -1;  // the desktop's answer, a Look; -1 not asked yet
};

}  // namespace tessellon
