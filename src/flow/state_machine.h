#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tessellon {

// One edge of the machine: firing `trigger` leads to `state`.
template <typename TTrigger, typename TState>
struct Transition {
    Transition(TTrigger trigger, TState state) : trigger(trigger), state(state) {}

    const TTrigger trigger;
    const TState state;
};

// Per-state configuration: outgoing transitions plus enter and exit actions.
// Trigger and state names come from a free `ToString` found by argument-dependent lookup.
template <typename TState, typename TTrigger>
class StateConfig {
public:
    using Action = std::function<void()>;

    // Appends a transition; a later one for the same trigger never wins over an earlier one.
    StateConfig& AddTransition(TTrigger trigger, TState state) {
        transitions_.emplace_back(trigger, state);
        return *this;
    }

    // The state `trigger` leads to from this state; throws when there is no such transition.
    TState SetTrigger(TTrigger trigger) const {
        for (const auto& transition : transitions_) {
            if (transition.trigger == trigger) {
                return transition.state;
            }
        }
        throw std::runtime_error(std::string("No ") + ToString(trigger) + " trigger!");
    }

    // Actions added without a key cannot be removed.
    StateConfig& AddOnEnter(Action action) { return AddOnEnter(nullptr, std::move(action)); }
    StateConfig& AddOnEnter(const void* key, Action action) {
        onEnter_.push_back({key, std::move(action)});
        return *this;
    }
    void RemoveOnEnter(const void* key) { RemoveLast(onEnter_, key); }

    StateConfig& AddOnExit(Action action) { return AddOnExit(nullptr, std::move(action)); }
    StateConfig& AddOnExit(const void* key, Action action) {
        onExit_.push_back({key, std::move(action)});
        return *this;
    }
    void RemoveOnExit(const void* key) { RemoveLast(onExit_, key); }

    void Enter() { RunAll(onEnter_); }
    void Exit() { RunAll(onExit_); }

private:
    struct KeyedAction {
        const void* key;
        Action action;
    };

    // Runs the actions present when the call starts, in order. Each action is copied before
    // it runs, because an action may add to the list and so move the stored functions.
    static void RunAll(const std::vector<KeyedAction>& actions) {
        const std::size_t count = actions.size();
        for (std::size_t i = 0; i < count && i < actions.size(); ++i) {
            const Action action = actions[i].action;
            action();
        }
    }

    static void RemoveLast(std::vector<KeyedAction>& actions, const void* key) {
        if (key == nullptr) {
            return;
        }
        for (std::size_t i = actions.size(); i > 0; --i) {
            if (actions[i - 1].key == key) {
                actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i - 1));
                return;
            }
        }
    }

    std::vector<KeyedAction> onEnter_;
    std::vector<KeyedAction> onExit_;
    std::vector<Transition<TTrigger, TState>> transitions_;
};

// Drives screens and game phases. Actions may fire triggers themselves; such a nested
// transition completes before the remaining actions of the outer one run.
template <typename TState, typename TTrigger>
class StateMachine {
public:
    using Config = StateConfig<TState, TTrigger>;

    // No enter action runs for the initial state.
    explicit StateMachine(TState initial) : currentState_(initial) {}

    TState CurrentState() const { return currentState_; }

    // Creates the configuration on first use; the reference stays valid for the machine's life.
    Config& Configure(TState state) { return statesConfig_[state]; }

    void SetTrigger(TTrigger trigger) {
        Config& current = ConfigOf(currentState_);
        const TState target = current.SetTrigger(trigger);
        if (target == currentState_) {
            return;
        }
        current.Exit();
        currentState_ = target;
        ConfigOf(target).Enter();
    }

private:
    Config& ConfigOf(TState state) {
        const auto it = statesConfig_.find(state);
        if (it == statesConfig_.end()) {
            throw std::runtime_error(std::string("State ") + ToString(state) + " is not configured!");
        }
        return it->second;
    }

    std::map<TState, Config> statesConfig_;
    TState currentState_;
};

}  // namespace tessellon
