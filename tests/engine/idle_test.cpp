/*
 * Checks how the engine tells whether its main loop may sleep, and until when. The tests arrange
 * work through the scene, the scheduler, the settings and the audio device, then read Idle: Busy
 * for work that needs the coming frames, NextDeadline for the moment something falls due, and work
 * for a running count of things done. One test looks right after arranging, one waits for the
 * return to rest, and one follows the counter across frames. Cases of a table run one after
 * another in the same scene, so each has to start from an engine at rest.
 */
#include "engine/idle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/audio_device.h"
#include "engine/component.h"
#include "engine/game_time.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "engine/settings.h"
#include "support/engine_fixture.h"

namespace {

using namespace tessellon::engine;

class Owner : public Component {};

// What NextDeadline gives when nothing is due. Infinity equals itself, so the tests can compare it
// exactly.
constexpr double kNone = std::numeric_limits<double>::infinity();

Routine Seconds(float s) { co_await WaitSeconds{s}; }
Routine Frames() {
    while (true) co_await NextFrame{};
}
Routine EndsOfFrames() {
    while (true) co_await EndOfFrame{};
}
Routine Steps() {
    while (true) co_await FixedStep{};
}
// The flag is read through the pointer at each check, so a test ends the wait by clearing it. The
// flag must outlive the routine.
Routine While(bool* holds) { co_await WaitWhile{[holds] { return *holds; }}; }

class IdleTest : public tessellon::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = &Scene::CreateRoot("owner");
        owner = &object->AddComponent<Owner>();
        RunFrames(2);  // the owner has started
    }
    // The next deadline, in seconds from now.
    static double Ahead() { return Idle::NextDeadline() - GameTime::timePrecise(); }

public:  // the cases arrange through these
    SceneObject* object = nullptr;
    Owner* owner = nullptr;
    bool holds = true;
};

TEST_F(IdleTest, WhatKeepsTheLoopAwakeAndWhatItSleepsUntil) {
    struct Case {
        const char* what;
        std::function<void(IdleTest&)> arrange;
        bool busy;
        double ahead;  // seconds to the next deadline; kNone for none
    };
    const Case cases[] = {
        {"nothing at all", [](IdleTest&) {}, false, kNone},
        {"a routine waiting seconds", [](IdleTest& t) { t.owner->StartRoutine(Seconds(2)); }, false, 2},
        {"a routine waiting for frames", [](IdleTest& t) { t.owner->StartRoutine(Frames()); }, true, kNone},
        {"a routine waiting for ends of frames", [](IdleTest& t) { t.owner->StartRoutine(EndsOfFrames()); }, true, kNone},
        {"a routine waiting for fixed steps", [](IdleTest& t) { t.owner->StartRoutine(Steps()); }, true, kNone},
        {"a routine waiting on a condition", [](IdleTest& t) { t.owner->StartRoutine(While(&t.holds)); }, true, kNone},
        {"a delayed call", [](IdleTest& t) { t.owner->CallLater(1.5f, "later", [] {}); }, false, 1.5},
        {"the earliest of several waits",
         [](IdleTest& t) {
             // Three waits of different kinds, due in 3, 0.75 and 2 seconds. The smallest belongs
             // to the one added second, so picking the first or the last added would fail.
             t.owner->StartRoutine(Seconds(3));
             t.owner->CallLater(0.75f, "sooner", [] {});
             t.object->AddChild("doomed").Destroy(2);
         },
         false, 0.75},
        {"a delayed destruction", [](IdleTest& t) { t.object->AddChild("doomed").Destroy(4); }, false, 4},
        {"a settings change written behind", [](IdleTest&) { Settings::SetInt("idle.test", 7); }, false,
         Settings::writeBehindDelay},
        {"an audio blend", [](IdleTest&) { AudioDevice::BlendTo(MixerGroup::Music, false, 1); }, true, kNone},
        {"a component not started yet", [](IdleTest& t) { t.object->AddChild("new").AddComponent<Owner>(); }, true,
         kNone},
        {"particles alive",
         [](IdleTest& t) {
             auto& particles = t.object->AddChild("sparks").AddConfigured<ParticleSystem>(
                 [](ParticleSystem& p) { p.burstCount = 5; });
             particles.gameObject().SetActive(true);
         },
         true, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case left: routines, calls, child objects, an unwritten
        // setting, a blend. The two frames carry out the destruction of the children, and the
        // assertions after them end the test if something still keeps the loop awake.
        Scheduler::StopAll(owner);
        Scheduler::CancelAllCalls(owner);
        for (auto& child : object->children()) child->Destroy();
        Settings::Flush();
        AudioDevice::Reset();
        RunFrames(2);
        ASSERT_FALSE(Idle::Busy());
        ASSERT_EQ(Idle::NextDeadline(), kNone);
        c.arrange(*this);
        EXPECT_EQ(Idle::Busy(), c.busy);
        // Infinity less the present time is still infinity, and the difference of two infinities
        // is not a number, which EXPECT_NEAR would fail. Cases without a deadline are therefore
        // compared directly.
        if (std::isinf(c.ahead)) EXPECT_EQ(Idle::NextDeadline(), kNone);
        else EXPECT_NEAR(Ahead(), c.ahead, 1e-6);
    }
}

TEST_F(IdleTest, MovingThingsComeToRestByThemselves) {
    struct Case {
        const char* what;
        std::function<void(IdleTest&)> arrange;
        // Slightly more than the work itself takes: 1.1 for a blend of 1 second, 0.5 for particles
        // that live 0.4, 0.4 for a flag released after 0.3.
        float restsWithin;  // seconds of game time
    };
    const Case cases[] = {
        {"a blend of one second", [](IdleTest&) { AudioDevice::BlendTo(MixerGroup::Sounds, false, 1); }, 1.1f},
        {"a burst of particles",
         [](IdleTest& t) {
             t.object->AddChild("sparks").AddConfigured<ParticleSystem>([](ParticleSystem& p) {
                 p.burstCount = 8;
                 p.startLifetime = 0.4f;
             });
         },
         0.5f},
        {"a condition that stops holding",
         [](IdleTest& t) {
             t.owner->StartRoutine(While(&t.holds));
             t.owner->CallLater(0.3f, "release", [&t] { t.holds = false; });
         },
         0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        RunFrames(1);
        EXPECT_TRUE(Idle::Busy());
        // Coming to rest is also what prepares the next case, since this loop has no cleanup of
        // its own.
        EXPECT_TRUE(RunUntil([] { return !Idle::Busy(); }, c.restsWithin));
    }
}

TEST_F(IdleTest, EveryPieceOfWorkAFrameDoesIsCounted) {
    struct Case {
        const char* what;
        std::function<void(IdleTest&)> arrange;
    };
    const Case cases[] = {
        {"a routine resumed", [](IdleTest& t) { t.owner->StartRoutine(Seconds(0.01f)); }},
        {"a delayed call run", [](IdleTest& t) { t.owner->CallLater(0.01f, "now", [] {}); }},
        {"a component started", [](IdleTest& t) { t.object->AddChild("new").AddComponent<Owner>(); }},
        {"an object destroyed", [](IdleTest& t) { t.object->AddChild("doomed").Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        // Read after arranging, so the count has to rise through the frames that follow and not
        // through the arranging.
        const uint64_t before = Idle::work();
        RunFrames(2);
        EXPECT_GT(Idle::work(), before);
        // A counter that rose with every frame would pass the check above; two more frames without
        // work must leave it unchanged.
        const uint64_t rested = Idle::work();
        RunFrames(2);
        EXPECT_EQ(Idle::work(), rested) << "nothing more to do";
    }
}

}  // namespace
