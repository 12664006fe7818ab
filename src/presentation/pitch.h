#pragma once
// A pitch range; each read of Value draws a fresh pitch in it.
namespace tessellon {

struct Pitch {
    float min = 1;
    float max = 1;
    // Uniform in [min, max], both ends possible, from the game's one generator.
    float Value() const;
};

}  // namespace tessellon
