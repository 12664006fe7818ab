/*
 * Keeps a cell's look in step with its value and turns taps, spawns and clears into sounds and
 * scale tweens. Setting the value recolours the cell, then raises OnValueChange, whose handler,
 * added in OnEnable, rewrites the number. Pop-in and pop-out share one tween and one finish
 * handler, with isClear telling them apart. The owner must be set before a value is given or a tap
 * is handled.
 */
#include "presentation/hexagon_controller.h"

#include <string>

#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "flow/tools.h"
#include "presentation/cell_merge_animation.h"
#include "presentation/cell_owner.h"
#include "presentation/ui_tween_scale.h"

namespace tessellon {

void HexagonController::CellValue(int32_t v) {
    _cellValue = v;
    SetUpColor(v);
    if (!OnValueChange.Empty()) OnValueChange.Invoke();
}

// The value's place in the owner's list picks both colours: in a list 2, 4, 8 the value 8 gives
// place 2. A value not in the list keeps the previous place. Both colour lists need an entry for
// the place used.
void HexagonController::SetUpColor(int32_t val) {
    const std::vector<int32_t>& values = owner->CellValues();
    for (size_t k = 0; k < values.size(); ++k) {
        if (skin) skin->gameObject().SetActive(false);
        if (values[k] == val) {
            _valueCounter = static_cast<int32_t>(k);
            break;
        }
    }
    cellImage->SetColor(colors[_valueCounter]);
    cellText->SetColor(textColors[_valueCounter]);
    // Remembered so that TransparentState can put the number's colour back after a move.
    textColor = cellText->color();
    currentCol = cellImage->color();
}

void HexagonController::SetUpText() {
    // 8192 is still written in full; 8193 is the first value to be shortened, rounding down.
    cellText->SetText(_cellValue > 8192 ? Tools::IntToKiloStringFormat(_cellValue, 0, RoundType::FLOOR, "k", true)
                                        : std::to_string(_cellValue));
}

void HexagonController::OnEnable() {
    textColor = cellText->color();
    // Pooled cells are enabled again and again: the handler goes in once, or the list would grow
    // with every trip out of the pool.
    if (!OnValueChange.Contains(this, &HexagonController::SetUpText)) OnValueChange.Add(this, &HexagonController::SetUpText);
}

void HexagonController::TransparentState(float aState, bool txtcol) {
    engine::Color c = cellImage->color();
    cellImage->SetColor({c.r, c.g, c.b, aState});
    if (txtcol) {
        // c was read before the new alpha went in, so the number and the particles keep the
        // earlier opacity.
        cellText->SetColor(c);
        if (particlesOnMove) {
            particlesOnMove->gameObject().SetActive(true);
            particlesOnMove->SetStartColor(c);
        }
    } else {
        if (particlesOnMove) particlesOnMove->gameObject().SetActive(false);
        cellText->SetColor(textColor);
    }
}

void HexagonController::Play(const engine::ClipRef& clip) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySfx(clip, 1);
}

void HexagonController::OnMergeSound() {
    // ValueCounter can be set from outside to any number, so both ends are tested: with five
    // chimes, place 4 has its own and place 5 falls back.
    const bool ranked = _valueCounter >= 0 && _valueCounter < static_cast<int32_t>(onConnectionSfxByValue.size());
    Play(ranked ? onConnectionSfxByValue[_valueCounter] : onConnectionSfx);
}
void HexagonController::OnMovementSound() { Play(movingSfx); }
void HexagonController::OnBlockedPathSound() { Play(blockedPathSfx); }

// A tap picks the cell up; a second tap on it puts it down again.
void HexagonController::MovingCell() {
    if (owner->Selected() == Coords{i, j}) {
        owner->ClearSelection();
        Play(onClickSfx);
        return;
    }
    owner->Select(i, j);
    OnClickCell();
}

void HexagonController::OnClickCell() {
    Play(onClickSfx);
    if (manager && manager->stateMachine.CurrentState() == State::TUTORIAL && !GameManager::InTutorial.Empty())
        GameManager::InTutorial.Invoke();
    onClickTweenScale->PlayForward(false);
    onClickTweenScale->autoClearCallbacks = false;
    // Auto-clear is off, so the list is emptied by hand and repeated taps do not stack handlers.
    onClickTweenScale->OnFinished.Clear();
    onClickTweenScale->OnFinished.Add(this, &HexagonController::ClickOff);
}

void HexagonController::ClickOff() {
    onClickTweenScale->Stop();
    onClickTweenScale->OnFinished.Remove(this, &HexagonController::ClickOff);
}

void HexagonController::OnSpawningAnim() {
    onSpawnTweenScale->autoClearCallbacks = false;
    onSpawnTweenScale->OnFinished.Clear();
    onSpawnTweenScale->OnFinished.Add(this, &HexagonController::OnStopAnim);
    Play(onAppearSfx);
    onSpawnTweenScale->PlayForward(false);
}

void HexagonController::OnClearCell() {
    // Marks the shared tween's run as a pop-out, so that OnStopAnim hands the cell to the owner.
    isClear = true;
    onSpawnTweenScale->autoClearCallbacks = false;
    onSpawnTweenScale->OnFinished.Clear();
    onSpawnTweenScale->OnFinished.Add(this, &HexagonController::OnStopAnim);
    onSpawnTweenScale->PlayReverse(false);
}

CellMergeAnimation* HexagonController::mergeAnimation() {
    if (!_mergeAnimation) {
        _mergeAnimation = gameObject().GetComponent<CellMergeAnimation>();
        // The merge's Link reads cell positions through this pointer without a null check, so it
        // is set along with the lookup.
        _mergeAnimation->cellController = this;
    }
    return _mergeAnimation;
}

void HexagonController::StopAnimations() {
    for (UITweenScale* tween : {onClickTweenScale, onSpawnTweenScale}) {
        tween->Stop();
        tween->OnFinished.Clear();
    }
    // Dropped together with the handlers, so a pop-out cut short does not report CellLeft and a
    // later pop-in is not taken for one.
    isClear = false;
    mergeAnimation()->StopMerge();
    if (skin) skin->SetEnabled(true);
    TransparentState(255, false);
}

// A cleared cell has popped out: the board takes it back. Its slot was shown when it was cleared,
// and another cell may stand there by now.
void HexagonController::OnStopAnim() {
    onSpawnTweenScale->OnFinished.Remove(this, &HexagonController::OnStopAnim);
    if (isClear) {
        isClear = false;
        owner->CellLeft(this);
    }
}

}  // namespace tessellon
