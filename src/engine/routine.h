#pragma once
// Frame routines: C++20 coroutines owned by a component. A started routine runs at once, inside the
// start call, up to its first wait; the frame loop resumes it when the wait is over.
//
//   Routine Blink() { while (true) { co_await WaitSeconds{0.5f}; Toggle(); } }
//   StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>

namespace tessellon::engine {

class Component;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, FixedStep, While };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;
        int64_t frame = 0;  // frame in which the wait began
        std::function<bool()> whileCondition;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

// Identifies one started routine so it can be stopped alone; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds);
}

// Waits. Each is co_awaited inside a Routine.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), Kind, 0); }
    void await_resume() const noexcept {}
};
using NextFrame = SimpleWait<WaitKind::NextFrame>;
using EndOfFrame = SimpleWait<WaitKind::EndOfFrame>;
using FixedStep = SimpleWait<WaitKind::FixedStep>;

// Resumes in the first frame (after this one) in which the condition is false; checked once a frame.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::While, 0);
        h.promise().whileCondition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace tessellon::engine
