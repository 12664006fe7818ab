/*
 * Drives UI tweens through whole passes, frame by frame, and checks what they apply, when they
 * finish and what stopping, hiding or disabling leaves behind. ProbeTween logs the progress that
 * the base class hands to ApplyValue, for tests about timing and order; UITweenScale writes an
 * object's local scale, for tests about what is shown. A test sets the fields before Play or
 * activation, advances time through the fixture's Run calls, then compares. Several checks stand
 * before the first Run call, because a pass without a delay applies its first step inside Play
 * itself.
 */
#include "presentation/ui_tween_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/game_time.h"
#include "engine/scene.h"
#include "presentation/ui_tween_scale.h"
#include "support/engine_fixture.h"

namespace {

using tessellon::UITweenBase;
using tessellon::UITweenScale;
using tessellon::engine::GameTime;
using tessellon::engine::Scene;
using tessellon::engine::SceneObject;
using tessellon::engine::Vec3;
using PlayMode = UITweenBase::PlayMode;
using OnDisableAction = UITweenBase::OnDisableAction;
using BeginPlay = UITweenBase::BeginPlay;

// Records every application of the progress and every call of Play.
class ProbeTween : public UITweenBase {
public:
    struct Step {
        int64_t frame;
        float time;
        float elapsed;  // since the start of the pass
        float value;
        bool forward;
    };

    void Play(bool playForward, bool immd) override {
        // Counted before forwarding, so a nested Play made by the base class through the virtual
        // call is counted as well as the test's own.
        ++plays;
        UITweenBase::Play(playForward, immd);
    }
    void ApplyValue() override {
        const float now = GameTime::time();
        // Relies on the base class having set _startTime and _value before it calls ApplyValue;
        // elapsed is exactly 0 when the step falls at the time the pass started.
        steps.push_back({GameTime::frameCount(), now, now - _startTime, _value, _playForward});
    }
    // First step of every pass (elapsed time zero).
    std::vector<Step> PassStarts() const {
        std::vector<Step> starts;
        for (const Step& s : steps)
            if (s.elapsed == 0) starts.push_back(s);
        return starts;
    }

    std::vector<Step> steps;
    int plays = 0;
};

// Both ends differ from the {5, 5, 5} some tests preset, so the scale tells whether the tween
// wrote from, to or nothing.
const Vec3 kFrom{1, 1, 1};
const Vec3 kTo{2, 2, 2};
constexpr float kDuration = 0.2f;  // of the scale tweens
// Twice kDuration, which leaves room for the overshooting last step and for the finish one frame
// after it.
constexpr float kPastTheEnd = 0.4f;

class UITweenTest : public tessellon::testing::EngineFixture {
protected:
    UITweenScale& AddScaleTween(SceneObject& object) {
        auto& tween = object.AddComponent<UITweenScale>();
        // Only the ends and the duration are set; play mode, delay and begin action keep their
        // defaults, so a test changes those on the returned tween before playing it.
        tween.from = kFrom;
        tween.to = kTo;
        tween.duration = kDuration;
        return tween;
    }
    // Counts the invocations of the tween's finish list.
    static void CountFinishes(UITweenBase& tween, int& count) {
        // The handler keeps a reference, so count has to stay alive for as long as the tween may
        // still finish.
        tween.OnFinished.AddKeyed(&count, [&count] { ++count; });
    }
};

TEST_F(UITweenTest, OncePassStepsInsidePlayEndsOnTheLastKeyAndFinishesOneFrameLater) {
    auto& tween = Scene::CreateRoot("probe").AddComponent<ProbeTween>();
    tween.duration = 0.21f;  // not a whole number of frames: the step before the last is short of the end
    // -1 stands for "not finished yet"; the wait below ends once a handler has stored a real frame
    // number.
    int64_t finishedFrame = -1;
    tween.OnFinished.AddKeyed(&finishedFrame, [&] { finishedFrame = GameTime::frameCount(); });

    tween.PlayForward(false);
    ASSERT_EQ(tween.steps.size(), 1u);
    EXPECT_EQ(tween.steps[0].frame, GameTime::frameCount());
    EXPECT_EQ(tween.steps[0].value, tween.curve.Evaluate(0));

    ASSERT_TRUE(RunUntil([&] { return finishedFrame >= 0; }, 2));
    ASSERT_GE(tween.steps.size(), 3u);
    for (size_t k = 1; k < tween.steps.size(); ++k) EXPECT_EQ(tween.steps[k].frame, tween.steps[k - 1].frame + 1);
    const auto& last = tween.steps.back();
    const auto& beforeLast = tween.steps[tween.steps.size() - 2];
    EXPECT_LE(beforeLast.elapsed, tween.duration);
    EXPECT_LT(beforeLast.value, 1.0f);
    // A pass ends on the first step whose elapsed time is beyond the duration, not on one that
    // equals it. That step overshoots 0.21, yet its value is held at exactly 1.
    EXPECT_GT(last.elapsed, tween.duration);
    EXPECT_EQ(last.value, 1.0f);
    EXPECT_EQ(finishedFrame, last.frame + 1);
    // Finishing does not clear isPlaying, so it can't be used to detect the end of a pass;
    // OnFinished can.
    EXPECT_TRUE(tween.isPlaying());
}

TEST_F(UITweenTest, NonPositiveDurationAppliesTheEndOnceAndFinishesNextFrame) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        auto& tween = Scene::CreateRoot("instant").AddComponent<ProbeTween>();
        tween.duration = duration;
        int finishes = 0;
        CountFinishes(tween, finishes);

        tween.PlayForward(false);
        ASSERT_EQ(tween.steps.size(), 1u);
        EXPECT_EQ(tween.steps[0].value, 1.0f);
        // The end value is already applied, but the finish waits for the next frame, so no handler
        // runs inside the Play call.
        EXPECT_EQ(finishes, 0);
        RunFrames(1);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(tween.steps.size(), 1u);
    }
}

TEST_F(UITweenTest, ImmediatePlayOfOnceTweenShowsDirectionStartWithoutFinishing) {
    struct Case {
        bool forward;
        Vec3 shown;
    };
    for (const Case& c : {Case{true, kFrom}, Case{false, kTo}}) {
        SCOPED_TRACE(c.forward);
        SceneObject& object = Scene::CreateRoot("immediate");
        object.SetLocalScale({5, 5, 5});
        auto& tween = AddScaleTween(object);
        int finishes = 0;
        CountFinishes(tween, finishes);

        tween.Play(c.forward, true);
        EXPECT_EQ(object.localScale(), c.shown);
        // An immediate play of a once tween still reports playing although no pass advances it;
        // the wait of twice the duration below shows that neither scale nor finish count moves.
        EXPECT_TRUE(tween.isPlaying());
        RunFor(kPastTheEnd);
        EXPECT_EQ(object.localScale(), c.shown);
        EXPECT_EQ(finishes, 0);
    }
}

TEST_F(UITweenTest, ImmediatePlayOfRepeatingTweenStartsAnOrdinaryPass) {
    for (PlayMode mode : {PlayMode::LOOP, PlayMode::PING_PONG}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto& tween = Scene::CreateRoot("repeating").AddComponent<ProbeTween>();
        tween.playMode = mode;

        tween.PlayForward(true);
        ASSERT_EQ(tween.steps.size(), 1u);
        EXPECT_EQ(tween.steps[0].elapsed, 0.0f);
        RunFrames(10);
        // One step inside Play and one in each of ten frames make 11. The immediate flag therefore
        // doesn't freeze a repeating tween the way it does a once tween.
        EXPECT_EQ(tween.steps.size(), 11u);
        EXPECT_GT(tween.steps.back().value, 0.0f);
    }
}

TEST_F(UITweenTest, PlayOnHiddenObjectShowsFromThenWaitsForTheHiddenAncestor) {
    struct Case {
        bool forward;
        Vec3 passStart;
        Vec3 passEnd;
    };
    for (const Case& c : {Case{true, kFrom, kTo}, Case{false, kTo, kFrom}}) {
        SCOPED_TRACE(c.forward);
        SceneObject& parent = Scene::CreateRoot("parent");
        parent.SetActive(false);
        SceneObject& child = parent.AddChild("child");
        // Both levels are hidden: Play can switch on the child itself, but the child stays
        // inactive in the hierarchy until the parent is shown.
        child.SetActive(false);
        child.SetLocalScale({5, 5, 5});
        auto& tween = AddScaleTween(child);

        tween.Play(c.forward, false);
        // While hidden, from is shown for either direction. The reverse case thus jumps from kFrom
        // to kTo when its pass really starts.
        EXPECT_EQ(child.localScale(), kFrom);
        EXPECT_TRUE(child.activeSelf());
        RunFor(kPastTheEnd);
        EXPECT_EQ(child.localScale(), kFrom);

        parent.SetActive(true);
        // Checked with no frame in between: showing the parent starts the pending pass inside
        // SetActive, in the direction given to the earlier Play.
        EXPECT_EQ(child.localScale(), c.passStart);
        EXPECT_TRUE(tween.isPlaying());
        RunFor(kPastTheEnd);
        EXPECT_EQ(child.localScale(), c.passEnd);
    }
}

TEST_F(UITweenTest, PlayOnObjectHiddenByItselfShowsItAndStartsThePass) {
    SceneObject& object = Scene::CreateRoot("hidden");
    object.SetActive(false);
    auto& tween = object.AddComponent<ProbeTween>();

    tween.PlayForward(false);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_EQ(tween.plays, 2);  // the caller's, then the enabled hook's
    // Taken as a baseline because Play ran twice. Exactly three more steps in three frames then
    // prove that a single pass is running, not two side by side.
    const size_t steps = tween.steps.size();
    RunFrames(3);
    EXPECT_EQ(tween.steps.size(), steps + 3);
}

TEST_F(UITweenTest, RepeatingModesRestartThroughPlayAfterTheDelayAndNeverFinish) {
    struct Case {
        PlayMode mode;
        bool alternates;
    };
    for (const Case& c : {Case{PlayMode::LOOP, false}, Case{PlayMode::PING_PONG, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& tween = Scene::CreateRoot("repeating").AddComponent<ProbeTween>();
        tween.playMode = c.mode;
        tween.delay = 0.1f;
        tween.duration = 0.1f;
        int finishes = 0;
        CountFinishes(tween, finishes);

        const float playedAt = GameTime::time();
        tween.PlayForward(false);
        // With a delay, Play applies nothing; the first step comes only once the delay has passed.
        EXPECT_TRUE(tween.steps.empty());
        // A round takes about 0.1 of delay and 0.1 of duration, so around five passes fit, enough
        // for the three starts needed to see the direction turn and turn back.
        RunFor(1);

        const auto starts = tween.PassStarts();
        ASSERT_GE(starts.size(), 3u);
        EXPECT_GE(starts[0].time - playedAt, tween.delay);
        // LOOP expects forward for every k; PING_PONG expects forward for k = 0, 2, 4 and backward
        // for k = 1, 3.
        for (size_t k = 0; k < starts.size(); ++k) EXPECT_EQ(starts[k].forward, !c.alternates || k % 2 == 0) << k;
        // Between the last step of a pass and the first of the next, the delay is waited again.
        for (size_t k = 1; k < tween.steps.size(); ++k) {
            if (tween.steps[k].elapsed == 0) {
                EXPECT_GT(tween.steps[k].time - tween.steps[k - 1].time, tween.delay);
            }
        }
        // Every pass was started by the overridable Play; the last one may still be in its delay.
        const int passes = static_cast<int>(starts.size());
        EXPECT_TRUE(tween.plays == passes || tween.plays == passes + 1) << tween.plays;
        EXPECT_EQ(finishes, 0);
    }
}

// Re-plays the tween from its finish handler and hands over to a second handler.
struct Replayer {
    UITweenBase* tween;
    int firstCalls = 0;
    int secondCalls = 0;

    void First() {
        ++firstCalls;
        // Without this removal the second finish would call First again, which would replay the
        // tween once more, and so on without end.
        tween->OnFinished.Remove(this, &Replayer::First);
        tween->OnFinished.Add(this, &Replayer::Second);
        // Starts a new pass while the finish of the old one is still being handled; the test sees
        // it as the second entry of PassStarts.
        tween->PlayForward(false);
    }
    void Second() { ++secondCalls; }
};

TEST_F(UITweenTest, AutoClearDropsHandlersAddedWhileFinishing) {
    struct Case {
        bool autoClear;
        int secondCalls;
    };
    // With autoClear the list is emptied after the handlers have run, so Second, added by First,
    // is lost and the second finish calls nobody. Without it Second survives and is called once.
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.autoClear);
        auto& tween = Scene::CreateRoot("replayed").AddComponent<ProbeTween>();
        tween.duration = 0.1f;
        tween.autoClearCallbacks = c.autoClear;
        Replayer replayer{&tween};
        tween.OnFinished.Add(&replayer, &Replayer::First);

        tween.PlayForward(false);
        RunFor(0.5f);
        EXPECT_EQ(tween.PassStarts().size(), 2u);
        EXPECT_EQ(replayer.firstCalls, 1);
        EXPECT_EQ(replayer.secondCalls, c.secondCalls);
    }
}

TEST_F(UITweenTest, StopShowsTheStartOfTheCurrentDirection) {
    struct Case {
        bool forward;
        Vec3 shown;
    };
    for (const Case& c : {Case{true, kFrom}, Case{false, kTo}}) {
        SCOPED_TRACE(c.forward);
        SceneObject& object = Scene::CreateRoot("stopped");
        auto& tween = AddScaleTween(object);
        tween.Play(c.forward, false);
        RunFor(kDuration / 2);
        // Makes sure that the tween has moved away from its start, or the check after Stop would
        // pass even if Stop did nothing.
        ASSERT_NE(object.localScale(), c.shown);

        tween.Stop();
        EXPECT_EQ(object.localScale(), c.shown);
        EXPECT_FALSE(tween.isPlaying());
        RunFor(kPastTheEnd);
        EXPECT_EQ(object.localScale(), c.shown);
    }
}

TEST_F(UITweenTest, DisablingAppliesTheDisableAction) {
    struct Case {
        OnDisableAction action;
        Vec3 shown;
    };
    const Vec3 untouched{5, 5, 5};
    for (const Case& c : {Case{OnDisableAction::NONE, untouched}, Case{OnDisableAction::RESET_TO_BEGINNING, kFrom},
                          Case{OnDisableAction::RESET_TO_END, kTo}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        SceneObject& object = Scene::CreateRoot("disabled");
        auto& tween = AddScaleTween(object);
        tween.onDisableAction = c.action;
        // Set last before Disable, so the scale compared below is either this one or the work of
        // the disable action. The tween was never played, so the action does not depend on a
        // running pass.
        object.SetLocalScale(untouched);

        tween.Disable();
        EXPECT_FALSE(tween.enabled());
        EXPECT_EQ(object.localScale(), c.shown);
    }
}

TEST_F(UITweenTest, EnablingStartsThePassThatBeginPlayAsksFor) {
    struct Case {
        BeginPlay begin;
        Vec3 passStart;
        Vec3 passEnd;
    };
    for (const Case& c : {Case{BeginPlay::ON_ENABLE_FORWARD, kFrom, kTo}, Case{BeginPlay::ON_ENABLE_REVERSE, kTo, kFrom}}) {
        SCOPED_TRACE(static_cast<int>(c.begin));
        SceneObject& object = Scene::CreateRoot("enabled");
        // Hidden before the tween is added, so that enabling happens only after beginPlay has been
        // set.
        object.SetActive(false);
        auto& tween = AddScaleTween(object);
        tween.beginPlay = c.begin;

        object.SetActive(true);
        EXPECT_EQ(object.localScale(), c.passStart);
        EXPECT_TRUE(tween.isPlaying());
        RunFor(kPastTheEnd);
        EXPECT_EQ(object.localScale(), c.passEnd);
    }
}

TEST_F(UITweenTest, OncePassesCountFromPlayUntilFinishedOrStopped) {
    auto& finished = AddScaleTween(Scene::CreateRoot("finished"));
    // The delay shows that a pass counts from the Play call on, not from its first step.
    finished.delay = 0.1f;
    auto& stopped = AddScaleTween(Scene::CreateRoot("stopped"));
    auto& looping = AddScaleTween(Scene::CreateRoot("looping"));
    looping.playMode = PlayMode::LOOP;

    finished.PlayForward(false);
    stopped.PlayForward(false);
    looping.PlayForward(false);
    // The counter is static and shared by all tweens, so the absolute numbers hold only if no
    // earlier pass is still counted. The looping tween is left out, hence 2 and not 3.
    EXPECT_EQ(UITweenBase::OncePassesRunning(), 2);
    stopped.Stop();
    EXPECT_EQ(UITweenBase::OncePassesRunning(), 1);
    ASSERT_TRUE(RunUntil([] { return UITweenBase::OncePassesRunning() == 0; }, 1));
    // Confirms that the count fell to 0 because the pass ran to its end.
    EXPECT_EQ(finished.gameObject().localScale(), kTo);
}

}  // namespace
