#pragma once
// Soft round particles in canvas space: a steady stream while active (emissionRate) and/or a burst
// when enabled (burstCount). They live in a fixed pool made when the component is created, so
// emitting allocates nothing; they fade and shrink over their lifetime.
#include <memory>
#include <vector>

#include "engine/animating.h"
#include "engine/graphic.h"
#include "engine/sprite.h"

namespace tessellon::engine {

class ParticleSystem : public Graphic {
public:
    int capacity = 64;
    float duration = 0.5f;         // length of the effect (an explosion removes itself after it)
    float startLifetime = 0.5f;    // seconds a particle lives
    float startSize = 10;          // canvas units
    float startSpeed = 60;         // canvas units a second, in a random direction
    float emissionRate = 0;        // particles a second while active
    int burstCount = 0;            // particles at once when enabled
    float drag = 2;                // slows particles down, per second
    Color startColor() const { return color_; }
    void SetStartColor(Color c) { color_ = c; }

    void Emit(int count);
    int aliveCount() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Draw(Renderer& renderer, const DrawContext& context) override;
    bool Hit(Vec2) const override { return false; }

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 0;
        Color color;
    };
    std::vector<Particle> particles_;
    std::shared_ptr<Sprite> sprite_;
    float emitDebt_ = 0;
    Animating animating_;  // while particles live or a stream flows
};

}  // namespace tessellon::engine
