#pragma once
// A headless runtime in a fresh data folder, with a seeded generator and an empty scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/runtime.h"
#include "support/temp_folder.h"

namespace tessellon::testing {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Pixels of the headless output (the canvas at one pixel a unit unless a test asks for more).
    virtual int OutputScale() const { return 1; }
    // Pixels of the headless output, width and height: the canvas at OutputScale by default.
    virtual std::pair<int, int> OutputSize() const { return {720 * OutputScale(), 1280 * OutputScale()}; }

    // Runs frames for this many seconds of game time (at 60 frames a second).
    void RunFor(float seconds);
    void RunFrames(int frames);
    // Runs frames until pred holds, at most maxSeconds of game time; returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 60);

    TempFolder folder_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace tessellon::testing
