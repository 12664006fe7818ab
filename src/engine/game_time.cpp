/*
 * Advances the shared clock by a given step or recomputes it from the frame count: at 50 fps,
 * frame 100 reads 2 seconds.
 */
#include "engine/game_time.h"

namespace tessellon::engine {

void GameTime::BeginFrame(double dt) {
    time_ += dt;
    deltaTime_ = static_cast<float>(dt);
    ++frameCount_;
}

void GameTime::BeginFixedFrame(int fps) {
    ++frameCount_;
    time_ = static_cast<double>(frameCount_) / fps;
    deltaTime_ = 1.f / static_cast<float>(fps);
}

void GameTime::Reset() {
    time_ = 0;
    deltaTime_ = 0;
    frameCount_ = 0;
}

}  // namespace tessellon::engine
