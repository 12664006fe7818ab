/*
 * Releases the coroutine frame a Routine still owns, stamps each wait into the promise and logs an
 * exception that escapes a routine.
 */
#include "engine/routine.h"

#include <exception>
#include <stdexcept>

#include "engine/game_time.h"
#include "engine/log.h"

namespace tessellon::engine {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Overwriting the handle without this would leak the coroutine frame it holds.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// At time 2.0, WaitSeconds{0.5f} gives wakeAt 2.5; waits without a duration pass 0.
void detail::BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    p.wait = kind;
    p.frame = GameTime::frameCount();
    p.wakeAt = GameTime::timePrecise() + seconds;
}

}  // namespace tessellon::engine
