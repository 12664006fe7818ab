/*
 * Resumes coroutines and runs delayed calls from two shared lists, in the phases the frame loop
 * asks for. Start runs a routine up to its first wait; after that, the wait kind in its promise
 * decides which phase resumes it. Routines and calls may start or stop others while they run, so
 * finished entries are only marked dead and Sweep erases them once depth_ is back to 0. Until then
 * the indices held by the running loops stay valid.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/game_time.h"
#include "engine/idle.h"
#include "engine/log.h"

namespace tessellon::engine {

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    entries_.push_back(Entry{h, owner, nextId_++, false, false, false});
    // The id is saved before resuming, as the routine may start others and move the entries. If it
    // finishes without waiting, the handle returned matches no entry and IsRunning reports false.
    RoutineHandle handle{entries_.back().id};
    ResumeEntry(entries_.size() - 1);
    Sweep();
    return handle;
}

void Scheduler::Kill(Entry& e) {
    if (e.dead) return;
    // A coroutine may only be destroyed while suspended. One that stops itself therefore runs on
    // to its next suspension, where ResumeEntry destroys it.
    if (e.running) {
        e.cancelled = true;  // destroyed once it suspends
        return;
    }
    e.dead = true;
    e.handle.destroy();
}

void Scheduler::Stop(RoutineHandle handle) {
    for (size_t k = 0; k < entries_.size(); ++k)
        if (entries_[k].id == handle.id) Kill(entries_[k]);
    Sweep();
}

void Scheduler::StopAll(const Component* owner) {
    for (size_t k = 0; k < entries_.size(); ++k)
        if (entries_[k].owner == owner) Kill(entries_[k]);
    Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.dead && !e.cancelled; });
}

int Scheduler::CountFor(const Component* owner) {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.owner == owner && !e.dead && !e.cancelled;
    }));
}

int Scheduler::ActiveRoutineCount() {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead && !e.cancelled; }));
}

bool Scheduler::HasFrameWaiters() {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        // Anything but a seconds wait counts here, because only those have a deadline that
        // NextDeadline can report.
        return !e.dead && !e.cancelled && e.handle.promise().wait != WaitKind::Seconds;
    });
}

double Scheduler::NextDeadline() {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_)
        if (!e.dead && !e.cancelled && e.handle.promise().wait == WaitKind::Seconds)
            next = std::min(next, e.handle.promise().wakeAt);
    for (const DelayedCall& c : calls_)
        if (!c.dead) next = std::min(next, c.dueAt);
    return next;
}

void Scheduler::ResumeEntry(size_t index) {
    Idle::NoteWork();
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    // Holds back Sweep in nested Start and Stop calls, so that index still names this entry after
    // the resume.
    ++depth_;
    // None matches no phase, so the routine is not due again until a new wait is set.
    h.promise().wait = WaitKind::None;
    h.resume();
    --depth_;
    Entry& e = entries_[index];  // the vector may have grown meanwhile
    e.running = false;
    if (h.done() || e.cancelled) {
        e.dead = true;
        h.destroy();
    }
}

template <class Due>
void Scheduler::ResumeWhere(Due due) {
    const size_t count = entries_.size();  // routines started meanwhile have run to their first wait already
    // Entries stay in place when ResumeEntry marks them dead; the calling phase sweeps after the
    // loop.
    for (size_t k = 0; k < count; ++k) {
        Entry& e = entries_[k];
        if (e.dead || e.running || e.cancelled) continue;
        if (due(e.handle.promise())) ResumeEntry(k);
    }
}

void Scheduler::ResumeFrameWaiters() {
    const int64_t frame = GameTime::frameCount();
    const double now = GameTime::timePrecise();
    ResumeWhere([&](Routine::promise_type& p) {
        // Example: a wait begun in frame 10 is first considered in frame 11, even a seconds wait
        // of 0.
        if (p.frame >= frame) return false;  // a wait begun this frame lasts at least until the next
        switch (p.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return now >= p.wakeAt;
            case WaitKind::While: return !p.whileCondition();
            default: return false;
        }
    });
    // Fixed before the loop, so a call added by another call waits for a later run of this phase,
    // even with no delay.
    const size_t count = calls_.size();
    ++depth_;  // no sweep while calls run: they may start routines or add calls
    for (size_t k = 0; k < count; ++k) {
        if (calls_[k].dead || calls_[k].dueAt > now) continue;
        // Marked before it runs, so the call is no longer pending to itself and may schedule the
        // same name again.
        calls_[k].dead = true;
        Idle::NoteWork();
        // Moved out of the list, because a CallLater inside the call can reallocate calls_ while
        // the function is executing.
        auto call = std::move(calls_[k].call);
        // A call that throws is logged, so the remaining calls still run and depth_ is lowered
        // again.
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(std::string("delayed call \"") + calls_[k].name + "\" failed: " + e.what());
        } catch (...) {
            Log::Error("delayed call \"" + calls_[k].name + "\" failed");
        }
    }
    --depth_;
    Sweep();
}

void Scheduler::ResumeEndOfFrame() {
    ResumeWhere([](Routine::promise_type& p) { return p.wait == WaitKind::EndOfFrame; });
    Sweep();
}

void Scheduler::ResumeFixedStep() {
    ResumeWhere([](Routine::promise_type& p) { return p.wait == WaitKind::FixedStep; });
    Sweep();
}

// The list is not sorted by time: calls due in the same frame run in the order they were added.
void Scheduler::CallLater(Component* owner, float seconds, std::string name, std::function<void()> call) {
    calls_.push_back(DelayedCall{owner, std::move(name), GameTime::timePrecise() + seconds, std::move(call), false});
}

void Scheduler::CancelCalls(const Component* owner, const std::string& name) {
    // Only marks the calls, since this may run from inside the loop over calls_; a later Sweep
    // erases them.
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.dead = true;
}

void Scheduler::CancelAllCalls(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.dead = true;
}

bool Scheduler::IsCallPending(const Component* owner, const std::string& name) {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& c) { return !c.dead && c.owner == owner && c.name == name; });
}

void Scheduler::Sweep() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.dead; });
}

void Scheduler::Reset() {
    // Dead entries are skipped because their frames are already destroyed. nextId_ is not reset,
    // so a handle from before cannot match a new routine.
    for (auto& e : entries_)
        if (!e.dead) e.handle.destroy();
    entries_.clear();
    calls_.clear();
    depth_ = 0;
}

}  // namespace tessellon::engine
