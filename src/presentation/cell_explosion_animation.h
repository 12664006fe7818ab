#pragma once
// The effect where a top-value cell merges or a cell is cleared: it trembles, bursts into particles
// and removes itself.
#include "engine/audio_clip.h"
#include "engine/component.h"

namespace tessellon::engine {
class ParticleSystem;
class SceneObject;
}  // namespace tessellon::engine

namespace tessellon {

class UITweenRectPosition;

class CellExplosionAnimation : public engine::Component {
public:
    engine::ParticleSystem* particles = nullptr;
    UITweenRectPosition* trembling = nullptr;
    engine::SceneObject* FX = nullptr;
    engine::ClipRef burstSfx;  // heard when it bursts

    void OnStart() override;

private:
    void Burst();
};

}  // namespace tessellon
