/*
 * Keeps a pool of particles that Emit fills, OnUpdate ages and moves, and Draw paints as fading
 * dots. The animating_ flag is on while particles live or a stream runs, and is cleared on
 * disabling.
 */
#include "engine/particle_system.h"

#include <cmath>

#include "engine/game_time.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace tessellon::engine {

void ParticleSystem::OnCreate() {
    raycastTarget = false;
    particles_.reserve(capacity);
    sprite_ = Sprite::Shared(SpriteShape::SoftGlow);
}

void ParticleSystem::OnEnable() {
    particles_.clear();
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
    animating_.Set(!particles_.empty() || emissionRate > 0);
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    animating_.Set(false);
}

void ParticleSystem::Emit(int count) {
    const Vec3 origin = gameObject().position();
    // A full pool drops the rest of the request.
    for (int k = 0; k < count && static_cast<int>(particles_.size()) < capacity; ++k) {
        float angle = Random::Range(0.f, 6.2831853f);
        float speed = startSpeed * Random::Range(0.4f, 1.f);
        particles_.push_back(Particle{{origin.x, origin.y},
                                      {std::cos(angle) * speed, std::sin(angle) * speed},
                                      0,
                                      startLifetime * Random::Range(0.7f, 1.f),
                                      color_});
    }
    if (!particles_.empty() && isActiveAndEnabled()) animating_.Set(true);
}

int ParticleSystem::aliveCount() const { return static_cast<int>(particles_.size()); }

void ParticleSystem::OnUpdate() {
    const float dt = GameTime::deltaTime();
    for (size_t k = 0; k < particles_.size();) {
        Particle& p = particles_[k];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap, so removal is cheap but order is lost. k stays put
            // because the moved particle still needs its update.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Clamped so that a long frame stops a particle instead of reversing it.
        float slow = std::max(0.f, 1 - drag * dt);
        p.velocity = p.velocity * slow;
        p.position = p.position + p.velocity * dt;
        ++k;
    }
    if (emissionRate > 0) {
        // Fractions carry over: 10 a second with frames of 0.25 s gives 2.5, so 2 are emitted and
        // 0.5 stays; the next frame reaches 3.
        emitDebt_ += emissionRate * dt;
        int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= whole;
        Emit(whole);
    }
    animating_.Set(!particles_.empty() || emissionRate > 0);
}

void ParticleSystem::Draw(Renderer& renderer, const DrawContext& context) {
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float size = startSize * (1 - 0.6f * t);
        DrawContext dot{Affine::Compose(p.position, 0, {size, size}), context.alpha, {-0.5f, -0.5f}, {1, 1}};
        Color c = p.color;
        // Clamped before fading: an alpha of 255 at half life must give 0.5, not 127.5, which
        // would draw as opaque.
        c.a = Clamp01(c.a) * (1 - t);
        renderer.DrawSprite(sprite_.get(), dot, c);
    }
}

}  // namespace tessellon::engine
