/*
 * Drives a four-phase state machine with triggers and compares the log of its enter and exit
 * actions with the expected order. The fixture gives every phase logging actions, and a test adds
 * the transitions it needs before firing a trigger. The machine looks the trigger up in the
 * current phase's config, runs the exit actions, changes the state and then runs the new phase's
 * enter actions. Tests with refused triggers or throwing actions check both state and log, to see
 * how far the change got. The last tests use a config alone, without a machine, to remove actions
 * by key.
 */
#include "flow/state_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Phase { Idle, Running, Paused, Done };
enum class Signal { Start, Pause, Resume, Stop };

// The expected error messages further down contain these names, so changing a spelling here
// affects those tests too.
const char* ToString(Phase phase) {
    switch (phase) {
        case Phase::Idle:
            return "Idle";
        case Phase::Running:
            return "Running";
        case Phase::Paused:
            return "Paused";
        case Phase::Done:
            return "Done";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new phase is missing from the switch.
    return "?";
}

const char* ToString(Signal signal) {
    switch (signal) {
        case Signal::Start:
            return "Start";
        case Signal::Pause:
            return "Pause";
        case Signal::Resume:
            return "Resume";
        case Signal::Stop:
            return "Stop";
    }
    return "?";
}

using Machine = tessellon::StateMachine<Phase, Signal>;

// Configures every phase and records each enter and exit as "enter X" / "exit X".
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These actions are added before those of a test, and actions run in the order they were
        // added. The log line of a phase therefore comes before whatever a test's own action does.
        for (Phase phase : {Phase::Idle, Phase::Running, Phase::Paused, Phase::Done}) {
            auto& config = machine.Configure(phase);
            // The phase is captured by value because the loop variable is gone by the time the
            // action runs.
            config.AddOnEnter([this, phase] { log.push_back(std::string("enter ") + ToString(phase)); });
            config.AddOnExit([this, phase] { log.push_back(std::string("exit ") + ToString(phase)); });
        }
    }

    Machine machine{Phase::Idle};
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(StateMachineTest, FreshMachineReportsInitialStateAndRunsNoAction) {
    EXPECT_EQ(machine.CurrentState(), Phase::Idle);
    EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, TransitionRunsExitOfOldThenEnterOfNewState) {
    machine.Configure(Phase::Idle).AddTransition(Signal::Start, Phase::Running);

    machine.SetTrigger(Signal::Start);

    EXPECT_EQ(machine.CurrentState(), Phase::Running);
    EXPECT_EQ(log, (Log{"exit Idle", "enter Running"}));
}

TEST_F(StateMachineTest, ConfigureTwiceReturnsSameConfigKeepingBothTransitions) {
    auto& first = machine.Configure(Phase::Running);
    first.AddTransition(Signal::Pause, Phase::Paused);
    auto& second = machine.Configure(Phase::Running);
    second.AddTransition(Signal::Stop, Phase::Done);

    EXPECT_EQ(&first, &second);
    // Asking the config directly returns the target phase, so both transitions can be checked
    // without moving the machine.
    EXPECT_EQ(first.SetTrigger(Signal::Pause), Phase::Paused);
    EXPECT_EQ(first.SetTrigger(Signal::Stop), Phase::Done);
}

TEST_F(StateMachineTest, FirstMatchingTransitionWins) {
    machine.Configure(Phase::Idle)
        .AddTransition(Signal::Start, Phase::Running)
        .AddTransition(Signal::Start, Phase::Done);

    machine.SetTrigger(Signal::Start);

    EXPECT_EQ(machine.CurrentState(), Phase::Running);
    EXPECT_EQ(log, (Log{"exit Idle", "enter Running"}));
}

TEST_F(StateMachineTest, SelfTransitionRunsNoAction) {
    // The trigger is accepted, but its target is the current phase, so neither exit nor enter
    // actions run.
    machine.Configure(Phase::Idle).AddTransition(Signal::Stop, Phase::Idle);

    machine.SetTrigger(Signal::Stop);

    EXPECT_EQ(machine.CurrentState(), Phase::Idle);
    EXPECT_TRUE(log.empty());
}

struct RefusedCase {
    Signal trigger;
    const char* message;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << ToString(c.trigger); }

class RefusedTriggerTest : public StateMachineTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTriggerTest, ReportsTriggerNameAndChangesNothing) {
    machine.Configure(Phase::Idle).AddTransition(Signal::Start, Phase::Running);
    machine.SetTrigger(Signal::Start);
    // Drops the entries of the move to Running, so that an empty log later proves the refused
    // trigger ran nothing.
    log.clear();

    try {
        machine.SetTrigger(GetParam().trigger);
        // Without this, a trigger that was accepted would skip the catch block and its message
        // check unnoticed.
        FAIL() << "trigger was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(machine.CurrentState(), Phase::Running);
    EXPECT_TRUE(log.empty());
}

// Start is known to Idle but not to Running, so its refusal shows that only the current phase's
// transitions are searched.
INSTANTIATE_TEST_SUITE_P(UnknownTriggers, RefusedTriggerTest,
                         ::testing::Values(RefusedCase{Signal::Resume, "No Resume trigger!"},
                                           RefusedCase{Signal::Start, "No Start trigger!"}));

TEST(StateMachine, FiringFromUnconfiguredStateThrowsNamingTheState) {
    // The fixture is not used here because it configures every phase, and this test needs one that
    // has no config.
    Machine machine(Phase::Paused);
    try {
        machine.SetTrigger(Signal::Resume);
        FAIL() << "trigger was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "State Paused is not configured!");
    }
    EXPECT_EQ(machine.CurrentState(), Phase::Paused);
}

TEST_F(StateMachineTest, TriggerFiredFromEnterActionCompletesBeforeLaterEnterActions) {
    machine.Configure(Phase::Idle).AddTransition(Signal::Start, Phase::Running);
    auto& running = machine.Configure(Phase::Running);
    running.AddTransition(Signal::Pause, Phase::Paused);
    // The nested trigger runs its whole transition inside this action. The state is already Paused
    // when the next enter action of Running gets its turn.
    running.AddOnEnter([this] { machine.SetTrigger(Signal::Pause); });
    running.AddOnEnter(
        [this] { log.push_back(std::string("later Running sees ") + ToString(machine.CurrentState())); });

    machine.SetTrigger(Signal::Start);

    EXPECT_EQ(machine.CurrentState(), Phase::Paused);
    EXPECT_EQ(log, (Log{"exit Idle", "enter Running", "exit Running", "enter Paused",
                        "later Running sees Paused"}));
}

TEST_F(StateMachineTest, ThrowingExitActionLeavesStateUnchanged) {
    machine.Configure(Phase::Idle).AddTransition(Signal::Start, Phase::Running);
    // The fixture's logging action runs first, so "exit Idle" is in the log although the state
    // never changes.
    machine.Configure(Phase::Idle).AddOnExit([] { throw std::logic_error("exit failed"); });

    EXPECT_THROW(machine.SetTrigger(Signal::Start), std::logic_error);

    EXPECT_EQ(machine.CurrentState(), Phase::Idle);
    EXPECT_EQ(log, (Log{"exit Idle"}));
}

TEST_F(StateMachineTest, ThrowingEnterActionKeepsNewStateAndSkipsLaterEnterActions) {
    machine.Configure(Phase::Idle).AddTransition(Signal::Start, Phase::Running);
    auto& running = machine.Configure(Phase::Running);
    running.AddOnEnter([] { throw std::logic_error("enter failed"); });
    running.AddOnEnter([this] { log.push_back("after throw"); });

    EXPECT_THROW(machine.SetTrigger(Signal::Start), std::logic_error);

    // The state changes before the enter actions run, so a throw there does not bring Idle back.
    EXPECT_EQ(machine.CurrentState(), Phase::Running);
    EXPECT_EQ(log, (Log{"exit Idle", "enter Running"}));
}

TEST_F(StateMachineTest, ActionAddedDuringEnterRunsFromNextEntryOn) {
    machine.Configure(Phase::Idle).AddTransition(Signal::Start, Phase::Running);
    auto& running = machine.Configure(Phase::Running);
    running.AddTransition(Signal::Stop, Phase::Idle);
    // Every entry adds one more action, which waits for the following entry. The second entry
    // therefore logs "added" once, from the action added during the first.
    running.AddOnEnter([this, &running] {
        running.AddOnEnter([this] { log.push_back("added"); });
    });

    machine.SetTrigger(Signal::Start);
    EXPECT_EQ(log, (Log{"exit Idle", "enter Running"}));

    log.clear();
    machine.SetTrigger(Signal::Stop);
    machine.SetTrigger(Signal::Start);
    EXPECT_EQ(log, (Log{"exit Running", "enter Idle", "exit Idle", "enter Running", "added"}));
}

TEST(StateConfig, RemoveTakesOutLastActionWithKeyAndIgnoresAbsentKeys) {
    tessellon::StateConfig<Phase, Signal> config;
    std::vector<std::string> log;
    // The addresses are the keys, not the values: all three are 0 and still count as different
    // keys.
    const int first = 0;
    const int second = 0;
    const int absent = 0;
    config.AddOnEnter(&first, [&log] { log.push_back("first #1"); });
    config.AddOnEnter(&second, [&log] { log.push_back("second"); });
    config.AddOnEnter(&first, [&log] { log.push_back("first #2"); });
    config.AddOnEnter([&log] { log.push_back("keyless"); });

    // Two actions share this key and the one added last goes, so "first #1" stays in its place.
    config.RemoveOnEnter(&first);
    config.RemoveOnEnter(&absent);
    config.Enter();
    EXPECT_EQ(log, (Log{"first #1", "second", "keyless"}));

    log.clear();
    config.RemoveOnEnter(&first);
    // The call before removed the last action with this key, so this one finds nothing and must
    // leave the others alone.
    config.RemoveOnEnter(&first);
    config.Enter();
    EXPECT_EQ(log, (Log{"second", "keyless"}));
}

TEST(StateConfig, ExitActionsAreRemovedByKeyIndependentlyOfEnterActions) {
    tessellon::StateConfig<Phase, Signal> config;
    std::vector<std::string> log;
    const int key = 0;
    config.AddOnEnter(&key, [&log] { log.push_back("enter"); });
    config.AddOnExit(&key, [&log] { log.push_back("exit a"); });
    config.AddOnExit(&key, [&log] { log.push_back("exit b"); });

    // The same key is used in both lists. This takes "exit b", the later exit action, and leaves
    // the enter action in place.
    config.RemoveOnExit(&key);
    config.Exit();
    config.Enter();

    EXPECT_EQ(log, (Log{"exit a", "enter"}));
}

}  // namespace
