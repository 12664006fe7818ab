#pragma once
// Clamped interpolation used by the tweens: start + (end - start) * v with v held in [0, 1],
// channel by channel.
#include "engine/math_types.h"

namespace tessellon {

inline float ClampedLerp(float start, float end, float v) { return engine::Lerp(start, end, engine::Clamp01(v)); }

inline engine::Vec3 ClampedLerp(engine::Vec3 start, engine::Vec3 end, float v) {
    return {ClampedLerp(start.x, end.x, v), ClampedLerp(start.y, end.y, v), ClampedLerp(start.z, end.z, v)};
}

inline engine::Color ClampedLerp(engine::Color start, engine::Color end, float v) {
    return {ClampedLerp(start.r, end.r, v), ClampedLerp(start.g, end.g, v), ClampedLerp(start.b, end.b, v),
            ClampedLerp(start.a, end.a, v)};
}

}  // namespace tessellon
