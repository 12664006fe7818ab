/*
 * Holds the particles back while the tremble plays, then shows them in place of FX when it
 * finishes.
 */
#include "presentation/cell_explosion_animation.h"

#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "flow/sound_manager.h"
#include "presentation/ui_tween_rect_position.h"

namespace tessellon {

void CellExplosionAnimation::OnStart() {
    particles->gameObject().SetActive(false);
    trembling->OnFinished.Add(this, &CellExplosionAnimation::Burst);
}

void CellExplosionAnimation::Burst() {
    particles->gameObject().SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(burstSfx, 1);
    if (FX) FX->SetActive(false);
    // The last particles outlive the emission: duration 1 and lifetime 0.5 remove the object after
    // 1.5 seconds.
    gameObject().Destroy(particles->duration + particles->startLifetime);
}

}  // namespace tessellon
