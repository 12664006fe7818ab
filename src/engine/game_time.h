#pragma once
// The game clock. Game code reads time only from here, never from the OS; the frame loop advances it.
#include <cstdint>

namespace tessellon::engine {

class GameTime {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    static float time() { return static_cast<float>(time_); }  // seconds of game time since start
    static double timePrecise() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static int64_t frameCount() { return frameCount_; }

    // Frame loop only. A fixed rate counts whole frames, so time never drifts from frames / fps.
    static void BeginFrame(double dt);
    static void BeginFixedFrame(int fps);
    static void Reset();

private:
    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline int64_t frameCount_ = 0;
};

}  // namespace tessellon::engine
