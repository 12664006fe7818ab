#include "presentation/ui_tween_base.h"

#include <limits>

#include "engine/game_time.h"
#include "engine/scene_object.h"
#include "presentation/pace.h"

namespace tessellon {
namespace {

// Counts one ONCE pass for as long as its routine lives, however it ends (finished or stopped).
class OncePassCount {
public:
    OncePassCount(bool once, int& counter) : counter_(once ? &counter : nullptr) {
        if (counter_) ++*counter_;
    }
    ~OncePassCount() {
        if (counter_) --*counter_;
    }
    OncePassCount(const OncePassCount&) = delete;
    OncePassCount& operator=(const OncePassCount&) = delete;

private:
    int* counter_;
};

}  // namespace

void UITweenBase::Init() { _inited = true; }

void UITweenBase::Play(bool playForward, bool immd) {
    _playForward = playForward;
    _immediate = immd;
    if (gameObject().activeInHierarchy() || immd) {
        _isPlaying = true;
        _playOnEnable = false;
        if (immd && playMode == PlayMode::ONCE) {
            _value = 0;
            ApplyValue();
            return;
        }
        if (_playCoroutine) StopRoutine(_playCoroutine);
        _playCoroutine = StartRoutine(Evaluate());
        return;
    }
    // Inactive: show `from` (progress 0 forward is `from`, and so is progress 1 in reverse), then let
    // the enabled hook start the pass once the object is active in the scene.
    _value = playForward ? 0.0f : 1.0f;
    ApplyValue();
    _playOnEnable = true;
    gameObject().SetActive(true);
}

void UITweenBase::ApplyValue() {}

void UITweenBase::PlayForward(bool immd) { Play(true, immd); }

void UITweenBase::PlayReverse(bool immd) { Play(false, immd); }

void UITweenBase::Disable() { SetEnabled(false); }

void UITweenBase::Stop() {
    StopAllRoutines();
    _isPlaying = false;
    _value = 0;
    ApplyValue();
}

void UITweenBase::Reset(bool toBeginning) { Play(toBeginning, true); }

void UITweenBase::OnEnable() {
    Init();
    switch (beginPlay) {
        case BeginPlay::ON_ENABLE_FORWARD: PlayForward(false); break;
        case BeginPlay::ON_ENABLE_REVERSE: PlayReverse(false); break;
        case BeginPlay::ON_CALL:
            if (_playOnEnable) Play(_playForward, _immediate);
            break;
    }
}

// A running pass is not stopped here: hiding the object stops it, disabling only this component does not.
void UITweenBase::OnDisable() {
    switch (onDisableAction) {
        case OnDisableAction::RESET_TO_BEGINNING: Play(true, true); break;
        case OnDisableAction::RESET_TO_END: Play(false, true); break;
        case OnDisableAction::NONE: break;
    }
}

// One pass. The loop tests the elapsed time of the previous step, so the last step comes in the first
// frame past the pass's length (the curve then holds its last key) and the pass ends one frame after
// it. For a positive length the first test always holds, which makes the loop a do-while; a length of
// zero or less gets exactly one step, at the curve's end. A single pass plays at the player's pace
// (its delay too); repeating ones keep their designed time.
engine::Routine UITweenBase::Evaluate() {
    const bool once = playMode == PlayMode::ONCE;
    const OncePassCount count(once, oncePassesRunning_);
    const float wait = once ? Pace::Seconds(delay) : delay;
    const float length = once ? Pace::Seconds(duration) : duration;
    if (wait > 0) co_await engine::WaitSeconds{wait};
    _startTime = engine::GameTime::time();
    float elapsed = 0;
    do {
        elapsed = engine::GameTime::time() - _startTime;
        _value = curve.Evaluate(NormalisedTime(elapsed, length));
        ApplyValue();
        co_await engine::NextFrame{};
    } while (length > 0 && elapsed <= length);
    EndPass();
}

float UITweenBase::NormalisedTime(float elapsed, float length) {
    return length > 0 ? elapsed / length : std::numeric_limits<float>::infinity();
}

// A restart goes through the most derived Play, so its own steps run at every pass. The restart stops
// the routine that called it; that routine only returns from here and ends.
void UITweenBase::EndPass() {
    switch (playMode) {
        case PlayMode::PING_PONG:
            _playForward = !_playForward;
            Play(_playForward, false);
            break;
        case PlayMode::LOOP: Play(_playForward, false); break;
        case PlayMode::ONCE:
            if (!OnFinished.Empty()) OnFinished.Invoke();
            // Also drops what the handlers added while they ran.
            if (autoClearCallbacks) OnFinished.Clear();
            break;
    }
}

}  // namespace tessellon
