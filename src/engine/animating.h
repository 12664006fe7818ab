#pragma once
// The windowed frame loop sleeps while nothing moves: it draws only after something changed and
// waits for the next event or deadline. A piece that changes what is drawn on its own, frame after
// frame, says so while it does by holding one of these switched on (particles do). Routines waiting
// for frames, delayed calls, delayed destruction, audio blends and the settings write-behind are
// known to the loop already (Idle).
namespace tessellon::engine {

class Animating {
public:
    Animating() = default;
    ~Animating() { Set(false); }
    Animating(const Animating&) = delete;
    Animating& operator=(const Animating&) = delete;

    void Set(bool on) {
        if (on == on_) return;
        on_ = on;
        count_ += on ? 1 : -1;
    }
    bool on() const { return on_; }
    // Whether anything in the process animates now.
    static bool Any() { return count_ > 0; }

private:
    bool on_ = false;
    static inline int count_ = 0;
};

}  // namespace tessellon::engine
