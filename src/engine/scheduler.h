#pragma once
// Runs the frame routines and the delayed calls of every component, on the frame loop.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace tessellon::engine {

class Scheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static int CountFor(const Component* owner);

    // Delayed calls, named so that they can be cancelled. Game time.
    static void CallLater(Component* owner, float seconds, std::string name, std::function<void()> call);
    static void CancelCalls(const Component* owner, const std::string& name);
    static void CancelAllCalls(const Component* owner);
    static bool IsCallPending(const Component* owner, const std::string& name);

    // Frame loop phases.
    static void ResumeFrameWaiters();  // seconds, next frame and while-waits, then due delayed calls
    static void ResumeEndOfFrame();
    static void ResumeFixedStep();

    // True while nothing waits (used by "settle" style checks and tests).
    static int ActiveRoutineCount();
    // A routine waits for a coming frame, a fixed step or a condition (not only for seconds).
    static bool HasFrameWaiters();
    // Game time of the earliest seconds wait or delayed call; infinity when there is none.
    static double NextDeadline();
    static void Reset();

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint64_t id = 0;
        bool running = false;
        bool cancelled = false;
        bool dead = false;
    };
    struct DelayedCall {
        Component* owner = nullptr;
        std::string name;
        double dueAt = 0;
        std::function<void()> call;
        bool dead = false;
    };

    template <class Due>
    static void ResumeWhere(Due due);
    static void ResumeEntry(size_t index);
    static void Kill(Entry& e);
    static void Sweep();

    static inline std::vector<Entry> entries_;
    static inline std::vector<DelayedCall> calls_;
    static inline uint64_t nextId_ = 1;
    static inline int depth_ = 0;
};

}  // namespace tessellon::engine
