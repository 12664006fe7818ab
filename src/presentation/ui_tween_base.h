#pragma once
// Base of the interface tweens. It owns timing, direction, play modes, what enabling and disabling
// do and the finish callback; a derived tween only applies the progress `_value` to its property.
// Progress comes from `curve` at the normalised pass time; with an overshooting curve it leaves [0, 1].
#include <cstdint>

#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/easing_curve.h"
#include "engine/routine.h"

namespace tessellon {

class UITweenBase : public engine::Component {
public:
    enum class PlayMode : int32_t { ONCE = 0, LOOP = 1, PING_PONG = 2 };
    enum class BeginPlay : int32_t { ON_CALL = 0, ON_ENABLE_FORWARD = 1, ON_ENABLE_REVERSE = 2 };
    enum class OnDisableAction : int32_t { NONE = 0, RESET_TO_BEGINNING = 1, RESET_TO_END = 2 };

    // Callbacks without arguments, called in the order they were added.
    using OnEventDelegate = engine::CallbackList<>;

    // Designer values.
    OnEventDelegate OnFinished;  // called when a ONCE play reaches its end
    PlayMode playMode = PlayMode::ONCE;
    BeginPlay beginPlay = BeginPlay::ON_CALL;
    OnDisableAction onDisableAction = OnDisableAction::NONE;
    float delay = 0;     // game seconds waited before every pass
    float duration = 1;  // seconds of one pass; zero or less makes an instant pass
    engine::EasingCurve curve = engine::EasingCurve::EaseInOut();
    bool autoClearCallbacks = true;  // empty OnFinished once it has been called

    virtual void Init();
    // Starts a pass in the given direction. With immd on a ONCE tween it only shows that direction's start.
    virtual void Play(bool playForward, bool immd);
    virtual void ApplyValue();
    virtual void PlayForward(bool immd);
    virtual void PlayReverse(bool immd);

    // True from the first play that takes effect until Stop; the end of a pass leaves it set.
    bool isPlaying() const { return _isPlaying; }
    void Disable();
    // Cancels the pass and shows the start of the current direction.
    void Stop();
    // With ONCE: shows `from` (toBeginning) or `to` at once.
    void Reset(bool toBeginning);

    // ONCE passes under way in the whole game, delay included, until their finish callback has run.
    // Lets a driver wait for the interface to settle; repeating passes never settle and do not count.
    static int OncePassesRunning() { return oncePassesRunning_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Start and end of the current direction: from -> to forward, to -> from in reverse.
    template <class T>
    const T& DirectionStart(const T& from, const T& to) const { return _playForward ? from : to; }
    template <class T>
    const T& DirectionEnd(const T& from, const T& to) const { return _playForward ? to : from; }

    float _value = 0;  // progress last computed
    float _startTime = 0;
    bool _playForward = false;
    bool _inited = false;
    bool _immediate = false;
    bool _playOnEnable = false;  // a play waits for the object to become active in the scene
    bool _isPlaying = false;
    engine::RoutineHandle _playCoroutine;

private:
    engine::Routine Evaluate();
    static float NormalisedTime(float elapsed, float length);
    void EndPass();

    static inline int oncePassesRunning_ = 0;
};

}  // namespace tessellon
