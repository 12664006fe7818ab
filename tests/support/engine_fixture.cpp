/*
 * Gives each test its own headless runtime and drives it frame by frame. The run helpers turn
 * seconds into whole frames by the runtime's frame rate, so they need SetUp to have run.
 */
#include "support/engine_fixture.h"

#include <cmath>
#include <tuple>

#include "engine/log.h"

namespace tessellon::testing {

void EngineFixture::SetUp() {
    engine::RuntimeOptions options;
    options.headless = true;
    options.dataFolder = folder_.path();
    options.seeded = true;
    options.seed = 12345;
    options.draw = false;  // frames only play; a screenshot draws the scene itself
    std::tie(options.width, options.height) = OutputSize();
    runtime_ = std::make_unique<engine::Runtime>(options);
    ASSERT_TRUE(runtime_->ok());
}

void EngineFixture::TearDown() { runtime_.reset(); }

void EngineFixture::RunFrames(int frames) {
    for (int k = 0; k < frames; ++k) runtime_->Frame();
}

// Rounded, so that a float product just below a whole number loses no frame: 0.1 s at 60 is 6
// frames.
void EngineFixture::RunFor(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * runtime_->options().fps))); }

bool EngineFixture::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    int frames = static_cast<int>(maxSeconds * runtime_->options().fps);
    for (int k = 0; k < frames; ++k) {
        if (pred()) return true;
        runtime_->Frame();
    }
    // Asked once more after the last frame; with maxSeconds 0 this is the only check.
    return pred();
}

}  // namespace tessellon::testing
