/*
 * Draws a new random pitch per call; equal ends fix it.
 */
#include "presentation/pitch.h"

#include "engine/random.h"

namespace tessellon {

float Pitch::Value() const { return engine::Random::Range(min, max); }

}  // namespace tessellon
