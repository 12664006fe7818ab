#pragma once
// The random draws the rules take (where a batch's cell lands, which value the queue shows, which
// cell the hammer strikes, where the second chance clears), handed in so the rules stay a pure
// function of the state and the draws.
namespace tessellon {

class RandomDraws {
public:
    virtual ~RandomDraws() = default;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Int(int minInclusive, int maxExclusive) = 0;
    // Uniform float in [minInclusive, maxInclusive], both ends possible.
    virtual float Float(float minInclusive, float maxInclusive) = 0;
};

}  // namespace tessellon
