/*
 * Drives routines and delayed calls one frame at a time and checks in which frame each resumes,
 * what stops it and what goes on after an error. The coroutine functions write what they see
 * through plain pointers into counters and vectors held by the test, so those targets must outlive
 * the routine frames. A test hands a coroutine to StartRoutine on a component, advances the game
 * with RunFrames or RunFor, then compares the recorded values. Tests that name absolute frame
 * numbers rely on the count being 0 when the test body starts.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "support/engine_fixture.h"

namespace {

using namespace tessellon::engine;

using Notes = std::vector<std::string>;

// Counts how many routine frames holding one were torn down.
struct FrameGuard {
    // Points at a counter outside the coroutine frame, since the guard itself dies with the frame.
    // The destructor runs both when a routine finishes and when it is stopped while suspended.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// A bare component to own routines and delayed calls.
class Owner : public Component {};

// Starts a routine from its first OnUpdate (so inside a running frame) and notes every update.
class UpdateStarter : public Component {
public:
    std::function<void(UpdateStarter&)> onFirstUpdate;
    Notes* notes = nullptr;
    void OnUpdate() override {
        if (notes) notes->push_back("update " + std::to_string(GameTime::frameCount()));
        if (onFirstUpdate) {
            // Moved out and cleared before the call, so the starter runs once. A moved-from
            // std::function has no specified value, which is why nullptr is assigned explicitly.
            auto start = std::move(onFirstUpdate);
            onFirstUpdate = nullptr;
            start(*this);
        }
    }
};

Routine NoteAroundNextFrame(Notes* notes) {
    notes->push_back("begin");
    co_await NextFrame{};
    notes->push_back("after next frame");
}

Routine NoteWithoutWaiting(Notes* notes) {
    notes->push_back("begin");
    notes->push_back("end");
    // With no co_await in the body, this co_return is what makes the function a coroutine.
    co_return;
}

Routine RecordTimeAfterSeconds(float seconds, double* resumedAt) {
    co_await WaitSeconds{seconds};
    *resumedAt = GameTime::timePrecise();
}

Routine RecordFrameAfterSeconds(float seconds, int64_t* resumedFrame) {
    co_await WaitSeconds{seconds};
    *resumedFrame = GameTime::frameCount();
}

Routine RecordFramesOfNextFrames(int count, std::vector<int64_t>* frames) {
    for (int k = 0; k < count; ++k) {
        co_await NextFrame{};
        frames->push_back(GameTime::frameCount());
    }
}

Routine WhileThenRecord(const bool* condition, Notes* notes, int64_t* resumedFrame) {
    notes->push_back("begin");
    // The lambda captures the pointer, not the value, so each check reads the flag as the test has
    // set it by then.
    co_await WaitWhile{[condition] { return *condition; }};
    notes->push_back("after while");
    *resumedFrame = GameTime::frameCount();
}

Routine NoteAtEveryEndOfFrame(Notes* notes) {
    while (true) {
        co_await EndOfFrame{};
        notes->push_back("end " + std::to_string(GameTime::frameCount()));
    }
}

Routine CountFixedSteps(int* steps) {
    while (true) {
        co_await FixedStep{};
        ++*steps;
    }
}

Routine TickEveryFrame(int* ticks, int* framesDestroyed) {
    // The loop has no exit, so the guard fires only when the frame is torn down from outside. That
    // teardown writes through framesDestroyed even if no further game frame is run.
    FrameGuard guard{framesDestroyed};
    while (true) {
        co_await NextFrame{};
        ++*ticks;
    }
}

Routine ThrowAfterOneFrame(const char* message) {
    co_await NextFrame{};
    throw std::runtime_error(message);
}

Routine ThrowAtOnce(const char* message) {
    throw std::runtime_error(message);
    // Never reached, but it makes the function a coroutine. Without it the throw would leave the
    // plain function call before StartRoutine received a Routine at all.
    co_return;
}

class RoutineTest : public tessellon::testing::EngineFixture {
protected:
    SceneObject& Root(const std::string& name = "root") { return Scene::CreateRoot(name); }

    // A log file that cannot be read gives an empty text, so a search for a message fails as a
    // normal expectation.
    std::string LogText() const { return FileSystem::ReadText(folder_.File("tessellon.log")).value_or(""); }

    // Runs frames one at a time; returns the game time of the frame in which done() first held and
    // of the frame before it.
    std::pair<double, double> RunUntilDone(const std::function<bool()>& done, int maxFrames = 600) {
        // If done() holds from the start, no frame is run and both returned times are the current
        // one.
        double before = GameTime::timePrecise();
        // The limit of 600 frames is 10 seconds of game time at 60 frames a second. Reaching it is
        // not reported here, so callers assert afterwards that the event took place.
        for (int k = 0; k < maxFrames && !done(); ++k) {
            before = GameTime::timePrecise();
            RunFrames(1);
        }
        return {GameTime::timePrecise(), before};
    }

    // A member rather than a local, so routines and delayed calls that hold its address still
    // point at a live vector after the test body returns.
    Notes notes;
};

// Tied to a scope so that quiet mode ends however the test body is left, an early return from an
// ASSERT included. Messages still reach the log file while it is on, and LogText reads them there.
struct QuietLog {
    QuietLog() { Log::SetQuiet(true); }
    ~QuietLog() { Log::SetQuiet(false); }
};

TEST_F(RoutineTest, StartedRoutineRunsToItsFirstWaitInsideStartRoutine) {
    auto& owner = Root().AddComponent<Owner>();
    RoutineHandle handle = owner.StartRoutine(NoteAroundNextFrame(&notes));
    // Checked before any frame runs: the part up to the first co_await has to happen within the
    // StartRoutine call itself.
    EXPECT_EQ(notes, (Notes{"begin"}));
    EXPECT_TRUE(handle);
    EXPECT_TRUE(Scheduler::IsRunning(handle));

    RunFrames(1);
    EXPECT_EQ(notes, (Notes{"begin", "after next frame"}));
    EXPECT_FALSE(Scheduler::IsRunning(handle));
    EXPECT_EQ(Scheduler::CountFor(&owner), 0);
}

TEST_F(RoutineTest, RoutineWithoutAWaitFinishesInsideStartRoutine) {
    auto& owner = Root().AddComponent<Owner>();
    RoutineHandle handle = owner.StartRoutine(NoteWithoutWaiting(&notes));
    EXPECT_EQ(notes, (Notes{"begin", "end"}));
    EXPECT_FALSE(Scheduler::IsRunning(handle));
    // A routine that ends within StartRoutine must leave no entry behind in the scheduler.
    EXPECT_EQ(Scheduler::CountFor(&owner), 0);
}

TEST_F(RoutineTest, WaitSecondsResumesInTheFirstFrameAtOrAfterItsTime) {
    // 0.01 s is shorter than one frame. Started after frame 3 (0.05 s) it is due at 0.06 s, so it
    // resumes in frame 4, at about 0.067 s.
    for (float seconds : {0.01f, 0.1f, 0.25f, 0.3f, 0.5f, 1.0f}) {
        SCOPED_TRACE(seconds);
        RunFrames(3);  // start between frames, at some time that is not zero
        auto& owner = Root().AddComponent<Owner>();
        double resumedAt = -1;
        // Taken before the start and in double precision, from the same clock the routine reads
        // when it resumes.
        const double due = GameTime::timePrecise() + seconds;
        owner.StartRoutine(RecordTimeAfterSeconds(seconds, &resumedAt));
        EXPECT_EQ(resumedAt, -1);

        auto [frameTime, previousFrameTime] = RunUntilDone([&] { return resumedAt >= 0; });
        ASSERT_GE(resumedAt, 0);
        // Exact equality is meant: the clock stands still between frames, so the routine and
        // RunUntilDone read the same value.
        EXPECT_EQ(resumedAt, frameTime);
        EXPECT_GE(resumedAt, due);
        // Together with the check above this pins one frame: the frame before was still too early,
        // so the routine did not resume late.
        EXPECT_LT(previousFrameTime, due);
    }
}

// At 60 frames a second, n frames from the start are n/60 seconds of game time, so a wait of a whole
// number of frames ends in exactly that frame (the delays are exact binary fractions).
TEST_F(RoutineTest, WaitOfWholeFramesFromTheStartEndsInExactlyThatFrame) {
    // As delays these are 0.25, 0.5, 0.75, 1, 1.5 and 2 seconds. A clock or a comparison that is
    // off by the smallest rounding error would show up as one frame too many or too few.
    const std::vector<int> frameCounts = {15, 30, 45, 60, 90, 120};
    // Sized in full before any routine starts, because each routine keeps a pointer to its element
    // and a growing vector would move them.
    std::vector<int64_t> resumedFrames(frameCounts.size(), -1);
    std::vector<double> timeAfter(frameCounts.size(), -1);
    auto& owner = Root().AddComponent<Owner>();
    for (size_t k = 0; k < frameCounts.size(); ++k)
        owner.StartRoutine(RecordFrameAfterSeconds(frameCounts[k] / 60.0f, &resumedFrames[k]));
    for (int frame = 1; frame <= 120; ++frame) {
        RunFrames(1);
        for (size_t k = 0; k < frameCounts.size(); ++k)
            if (frameCounts[k] == frame) timeAfter[k] = GameTime::timePrecise();
    }
    for (size_t k = 0; k < frameCounts.size(); ++k) {
        SCOPED_TRACE(frameCounts[k]);
        // Checked apart from the resumed frame, to tell a clock that lags behind the frame count
        // from a wait that ends in the wrong frame.
        EXPECT_GE(timeAfter[k], frameCounts[k] / 60.0) << "game time fell behind the frames run";
        EXPECT_EQ(resumedFrames[k], frameCounts[k]);
    }
}

TEST_F(RoutineTest, NextFrameResumesExactlyOneFrameLater) {
    // Started between frames.
    RunFrames(4);
    auto& owner = Root().AddComponent<Owner>();
    std::vector<int64_t> frames;
    owner.StartRoutine(RecordFramesOfNextFrames(3, &frames));
    // Two frames more than the three waits need, so a routine resumed too often would leave extra
    // entries.
    RunFrames(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{5, 6, 7}));

    // Started inside a frame, from an update.
    std::vector<int64_t> fromUpdate;
    auto& starter = Root("starter").AddComponent<UpdateStarter>();
    starter.onFirstUpdate = [&](UpdateStarter& self) { self.StartRoutine(RecordFramesOfNextFrames(3, &fromUpdate)); };
    RunFrames(1);
    // The frame whose update started the routine: 4 + 5 + 1 = 10. The first resume must come in
    // frame 11, not later within frame 10.
    const int64_t startFrame = GameTime::frameCount();
    RunFrames(5);
    EXPECT_EQ(fromUpdate, (std::vector<int64_t>{startFrame + 1, startFrame + 2, startFrame + 3}));
}

TEST_F(RoutineTest, WaitWhileResumesInTheFirstFrameTheConditionIsFalse) {
    auto& owner = Root().AddComponent<Owner>();
    bool waiting = true;
    int64_t resumedFrame = -1;
    owner.StartRoutine(WhileThenRecord(&waiting, &notes, &resumedFrame));
    EXPECT_EQ(notes, (Notes{"begin"}));

    RunFrames(10);
    EXPECT_EQ(notes, (Notes{"begin"}));
    // Changed between frames 10 and 11, so frame 11 is the first one that can see it.
    waiting = false;
    RunFrames(1);
    EXPECT_EQ(notes, (Notes{"begin", "after while"}));
    EXPECT_EQ(resumedFrame, 11);
    EXPECT_EQ(Scheduler::CountFor(&owner), 0);
}

TEST_F(RoutineTest, WaitWhileAlreadyFalseContinuesAtOnce) {
    auto& owner = Root().AddComponent<Owner>();
    const bool waiting = false;
    int64_t resumedFrame = -1;
    owner.StartRoutine(WhileThenRecord(&waiting, &notes, &resumedFrame));
    EXPECT_EQ(notes, (Notes{"begin", "after while"}));
    // Frame 0 means that no frame has run: a condition that is false at the start does not suspend
    // the routine for even one frame.
    EXPECT_EQ(resumedFrame, 0);
    EXPECT_EQ(Scheduler::CountFor(&owner), 0);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheUpdatesOfTheSameFrame) {
    auto& starter = Root().AddComponent<UpdateStarter>();
    // The component and its routine write to the same vector, so the order of the notes is the
    // order of the calls. The routine starts during update 1 and still gets the end of that same
    // frame.
    starter.notes = &notes;
    starter.onFirstUpdate = [&](UpdateStarter& self) { self.StartRoutine(NoteAtEveryEndOfFrame(&notes)); };
    RunFrames(3);
    EXPECT_EQ(notes, (Notes{"update 1", "end 1", "update 2", "end 2", "update 3", "end 3"}));
}

TEST_F(RoutineTest, FixedStepKeepsTheFixedCadence) {
    // An ASSERT, because the expected counts below are worked out from this step length.
    ASSERT_FLOAT_EQ(GameTime::fixedDeltaTime, 0.02f);
    auto& owner = Root().AddComponent<Owner>();
    int steps = 0;
    owner.StartRoutine(CountFixedSteps(&steps));
    // After frame k (at k/60 s) every step due by then, one per 0.02 s, has run: floor(k * 5 / 6).
    for (int frame = 1; frame <= 180; ++frame) {
        RunFrames(1);
        // Integer division gives the floor: frame 1 has 0 steps, frame 2 (0.033 s) has 1, frame 6
        // (0.1 s) has 5 and frame 180 (3 s) has 150. At every sixth frame a step falls due at
        // exactly the frame's time, where rounding would show first.
        ASSERT_EQ(steps, frame * 5 / 6) << "after frame " << frame;
    }
}

TEST_F(RoutineTest, StopRoutineStopsThatRoutineAlone) {
    auto& owner = Root().AddComponent<Owner>();
    int firstTicks = 0, secondTicks = 0, framesDestroyed = 0;
    RoutineHandle first = owner.StartRoutine(TickEveryFrame(&firstTicks, &framesDestroyed));
    RoutineHandle second = owner.StartRoutine(TickEveryFrame(&secondTicks, &framesDestroyed));
    RunFrames(2);

    owner.StopRoutine(first);
    // The frame is torn down within StopRoutine, without waiting for the next game frame.
    EXPECT_EQ(framesDestroyed, 1);
    EXPECT_FALSE(Scheduler::IsRunning(first));
    EXPECT_TRUE(Scheduler::IsRunning(second));
    RunFrames(3);
    EXPECT_EQ(firstTicks, 2);
    EXPECT_EQ(secondTicks, 5);
    EXPECT_EQ(Scheduler::CountFor(&owner), 1);

    owner.StopRoutine(first);          // stopping again is harmless
    owner.StopRoutine(RoutineHandle{});  // as is stopping "none"
    RunFrames(1);
    EXPECT_EQ(secondTicks, 6);
    owner.StopAllRoutines();  // the routine points at this test's counters
}

TEST_F(RoutineTest, StopAllRoutinesStopsEveryRoutineOfThatComponentOnly) {
    auto& root = Root();
    auto& owner = root.AddComponent<Owner>();
    // A second component on the same object, to show that routines belong to the component and not
    // to the object.
    auto& neighbour = root.AddComponent<Owner>();
    int a = 0, b = 0, other = 0, framesDestroyed = 0;
    owner.StartRoutine(TickEveryFrame(&a, &framesDestroyed));
    owner.StartRoutine(TickEveryFrame(&b, &framesDestroyed));
    neighbour.StartRoutine(TickEveryFrame(&other, &framesDestroyed));
    RunFrames(1);

    owner.StopAllRoutines();
    EXPECT_EQ(framesDestroyed, 2);
    EXPECT_EQ(Scheduler::CountFor(&owner), 0);
    RunFrames(4);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(other, 5);
    neighbour.StopAllRoutines();  // the routine points at this test's counters
}

class SelfStopper : public Component {
public:
    bool useStopAll = false;
    // Filled in when StartRoutine returns. Run suspends at its first wait before that and reads
    // the handle only on its second tick, so it finds the handle set.
    RoutineHandle handle;
    int ticks = 0, afterStop = 0, framesDestroyed = 0;

    Routine Run() {
        FrameGuard guard{&framesDestroyed};
        while (true) {
            co_await NextFrame{};
            if (++ticks == 2) {
                if (useStopAll) StopAllRoutines();
                else StopRoutine(handle);
                // The stop is called from inside the routine, so the code runs on to this wait. It
                // must never be resumed from here, and afterStop counts it if it is.
                co_await NextFrame{};
                ++afterStop;
            }
        }
    }
};

TEST_F(RoutineTest, RoutineThatStopsItselfIsNotResumedAgain) {
    for (bool useStopAll : {false, true}) {
        SCOPED_TRACE(useStopAll ? "StopAllRoutines" : "StopRoutine");
        auto& stopper = Root().AddComponent<SelfStopper>();
        stopper.useStopAll = useStopAll;
        stopper.handle = stopper.StartRoutine(stopper.Run());
        // Two ticks take two frames; the other four give a wrongly kept routine time to go on.
        RunFrames(6);
        EXPECT_EQ(stopper.ticks, 2);
        EXPECT_EQ(stopper.afterStop, 0);
        EXPECT_EQ(stopper.framesDestroyed, 1);
        EXPECT_FALSE(Scheduler::IsRunning(stopper.handle));
        EXPECT_EQ(Scheduler::CountFor(&stopper), 0);
    }
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectStopsBeingActive) {
    for (bool hideParent : {false, true}) {
        SCOPED_TRACE(hideParent ? "parent hidden" : "object hidden");
        auto& parent = Root();
        auto& child = parent.AddChild("child");
        auto& owner = child.AddComponent<Owner>();
        int ticks = 0, framesDestroyed = 0;
        owner.StartRoutine(TickEveryFrame(&ticks, &framesDestroyed));
        RunFrames(2);

        (hideParent ? parent : child).SetActive(false);
        // Stopped within SetActive itself, whether the object or its parent was hidden.
        EXPECT_EQ(framesDestroyed, 1);
        EXPECT_EQ(Scheduler::CountFor(&owner), 0);
        RunFrames(2);
        // Showing it again does not bring the routine back.
        (hideParent ? parent : child).SetActive(true);
        RunFrames(2);
        EXPECT_EQ(ticks, 2);
    }
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDestroyed) {
    auto& parent = Root();
    auto& child = parent.AddChild("child");
    int parentTicks = 0, childTicks = 0, framesDestroyed = 0;
    parent.AddComponent<Owner>().StartRoutine(TickEveryFrame(&parentTicks, &framesDestroyed));
    child.AddComponent<Owner>().StartRoutine(TickEveryFrame(&childTicks, &framesDestroyed));
    RunFrames(2);

    parent.Destroy();
    RunFrames(1);  // destroyed at the end of this frame, after its routines ran once more
    EXPECT_EQ(Scene::Find("root"), nullptr);
    EXPECT_EQ(framesDestroyed, 2);
    // Asked of the whole scheduler, since the owning components no longer exist and cannot be
    // passed to CountFor.
    EXPECT_EQ(Scheduler::ActiveRoutineCount(), 0);
    RunFrames(3);
    EXPECT_EQ(parentTicks, 3);
    EXPECT_EQ(childTicks, 3);
}

TEST_F(RoutineTest, ErrorInsideARoutineIsLoggedAndTheLoopGoesOn) {
    QuietLog quiet;
    auto& owner = Root().AddComponent<Owner>();
    int ticks = 0, framesDestroyed = 0;
    // Started before the failing ones and expected to tick in all four frames, the one in which
    // its neighbour throws included.
    owner.StartRoutine(TickEveryFrame(&ticks, &framesDestroyed));
    RoutineHandle failing{};
    EXPECT_NO_THROW(failing = owner.StartRoutine(ThrowAfterOneFrame("tile routine gave up")));
    // This one throws while StartRoutine is still running it, so the error has to be caught there
    // and not in the frame loop.
    EXPECT_NO_THROW(owner.StartRoutine(ThrowAtOnce("routine failed at its start")));

    EXPECT_NO_THROW(RunFrames(4));
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(Scheduler::IsRunning(failing));
    // Only the ticking routine is left; both that threw are gone from the scheduler.
    EXPECT_EQ(Scheduler::CountFor(&owner), 1);
    const std::string log = LogText();
    EXPECT_NE(log.find("tile routine gave up"), std::string::npos) << log;
    EXPECT_NE(log.find("routine failed at its start"), std::string::npos) << log;
}

// Delayed calls

TEST_F(RoutineTest, CallLaterFiresInTheFirstFrameAtOrAfterTheDelay) {
    for (float seconds : {0.05f, 0.1f, 0.5f, 1.2f}) {
        SCOPED_TRACE(seconds);
        RunFrames(2);
        auto& owner = Root().AddComponent<Owner>();
        int fired = 0;
        double firedAt = -1;
        const double due = GameTime::timePrecise() + seconds;
        owner.CallLater(seconds, "flash", [&] {
            ++fired;
            firedAt = GameTime::timePrecise();
        });
        EXPECT_TRUE(owner.IsCallPending("flash"));
        EXPECT_FALSE(owner.IsCallPending("other"));

        auto [frameTime, previousFrameTime] = RunUntilDone([&] { return fired > 0; });
        ASSERT_EQ(fired, 1);
        EXPECT_EQ(firedAt, frameTime);
        EXPECT_GE(firedAt, due);
        EXPECT_LT(previousFrameTime, due);
        EXPECT_FALSE(owner.IsCallPending("flash"));
        // Long enough for a call repeating every 0.05 or 0.1 s to fire again, which shows that a
        // delayed call fires once.
        RunFor(0.5f);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(RoutineTest, CancelCallCancelsThatNameOnThatComponent) {
    auto& root = Root();
    auto& owner = root.AddComponent<Owner>();
    auto& neighbour = root.AddComponent<Owner>();
    owner.CallLater(0.2f, "hint", [&] { notes.push_back("hint 1"); });
    owner.CallLater(0.4f, "hint", [&] { notes.push_back("hint 2"); });
    owner.CallLater(0.3f, "save", [&] { notes.push_back("save"); });
    neighbour.CallLater(0.2f, "hint", [&] { notes.push_back("neighbour hint"); });

    // Both calls named "hint" on this component go, not just the first. The neighbour's call of
    // the same name stays.
    owner.CancelCall("hint");
    EXPECT_FALSE(owner.IsCallPending("hint"));
    EXPECT_TRUE(owner.IsCallPending("save"));
    EXPECT_TRUE(neighbour.IsCallPending("hint"));
    owner.CancelCall("nothing by that name");

    RunFor(1);
    // In order of due time: 0.2 s, then 0.3 s, although "save" was queued first.
    EXPECT_EQ(notes, (Notes{"neighbour hint", "save"}));
}

TEST_F(RoutineTest, DelayedCallsAreCancelledWhenTheirObjectIsDestroyed) {
    auto& root = Root();
    auto& owner = root.AddChild("child").AddComponent<Owner>();
    owner.CallLater(0.5f, "later", [&] { notes.push_back("fired"); });
    // One frame is about 0.017 s, so the call is still pending when its object is destroyed.
    RunFrames(1);
    root.Destroy();
    RunFor(1);
    EXPECT_TRUE(notes.empty());
}

TEST_F(RoutineTest, DelayedCallThatThrowsIsLoggedAndTheLoopGoesOn) {
    QuietLog quiet;
    auto& owner = Root().AddComponent<Owner>();
    owner.CallLater(0.1f, "broken", [] { throw std::runtime_error("the delayed call broke"); });
    // Due at the same time as the call that throws and queued after it, so it shows that the error
    // does not drop the rest of that frame's calls.
    owner.CallLater(0.1f, "fine", [&] { notes.push_back("fine"); });
    owner.CallLater(0.5f, "later", [&] { notes.push_back("later"); });

    EXPECT_NO_THROW(RunFor(1));
    EXPECT_EQ(notes, (Notes{"fine", "later"}));
    // A call that threw counts as done and is not kept for another try.
    EXPECT_FALSE(owner.IsCallPending("broken"));
    const std::string log = LogText();
    EXPECT_NE(log.find("the delayed call broke"), std::string::npos) << log;
}

}  // namespace
