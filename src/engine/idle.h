#pragma once
// What the windowed frame loop waits for between frames. It runs the next frame at once while
// anything moves (Busy) or while the last frame did any work (the change may have come after the
// draw); otherwise it sleeps until the next event or the next deadline. Headless runs never sleep.
#include <cstdint>

namespace tessellon::engine {

class Idle {
public:
    // Something moves on its own, or waits for a coming frame: a routine waiting for the next frame,
    // the end of a frame, a fixed step or a condition (a condition cannot announce its change), a
    // piece holding Animating, an audio blend under way, a scene load or components not yet started.
    static bool Busy();
    // Game time of the earliest deadline: a routine's WaitSeconds, a delayed call, a delayed
    // destruction, the settings write-behind. Infinity when there is none.
    static double NextDeadline();

    // Counts the work frames do (routines resumed, calls run, components started, objects destroyed,
    // scenes loaded); a frame that did any is followed by one more.
    static void NoteWork() { ++work_; }
    static uint64_t work() { return work_; }

private:
    static inline uint64_t work_ = 0;
};

}  // namespace tessellon::engine
