/*
 * Turns the stored speed into a factor for presentation times. The setting is read afresh on each
 * call, so a new choice counts from the next one.
 */
#include "presentation/pace.h"

#include "engine/settings.h"

namespace tessellon {

Pace::Speed Pace::Current() {
    const int32_t stored = engine::Settings::GetInt(settingKey, 0);
    return stored == 1 ? Speed::FAST : stored == 2 ? Speed::OFF : Speed::NORMAL;
}

void Pace::Set(Speed speed) { engine::Settings::SetInt(settingKey, static_cast<int32_t>(speed)); }

Pace::Speed Pace::Next(Speed speed) {
    switch (speed) {
        case Speed::NORMAL: return Speed::FAST;
        case Speed::FAST: return Speed::OFF;
        case Speed::OFF: break;
    }
    return Speed::NORMAL;
}

const char* Pace::Name(Speed speed) {
    switch (speed) {
        case Speed::FAST: return "fast";
        case Speed::OFF: return "off";
        case Speed::NORMAL: break;
    }
    return "normal";
}

// A designed 0.4 s becomes 0.2 s at fast and 0 at off, so code that divides by a scaled time must
// handle zero.
float Pace::Scale() {
    switch (Current()) {
        case Speed::FAST: return 0.5f;
        case Speed::OFF: return 0;
        case Speed::NORMAL: break;
    }
    return 1;
}

}  // namespace tessellon
