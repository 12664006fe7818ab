#pragma once
// One cell (numbered tile) of the board: its value and position, its colours and number, its
// pop-in, pop-out and tap pulse, its sounds, and the player's selection.
#include <cstdint>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/math_types.h"

namespace tessellon::engine {
class Image;
class ParticleSystem;
class Text;
class SceneObject;
}  // namespace tessellon::engine

namespace tessellon {

class CellMergeAnimation;
class CellOwner;
class GameManager;
class UITweenScale;

class HexagonController : public engine::Component {
public:
    // Designer data, indexed by the position of the value in the board's list of values.
    std::vector<engine::Color> colors;
    std::vector<engine::Color> textColors;
    engine::Image* cellImage = nullptr;
    engine::Image* skin = nullptr;
    engine::Text* cellText = nullptr;
    engine::ParticleSystem* particlesOnMove = nullptr;
    engine::ClipRef onAppearSfx, onConnectionSfx, coinUpSfx, movingSfx, onClickSfx, blockedPathSfx;
    // A merge chime per position in the board's list of values, so merges ring higher as values
    // rise; onConnectionSfx plays where the list has no entry.
    std::vector<engine::ClipRef> onConnectionSfxByValue;
    UITweenScale* onClickTweenScale = nullptr;
    UITweenScale* onSpawnTweenScale = nullptr;

    // The board the cell is on and the game manager it plays for: handed in by the board as it
    // takes the cell from the pool.
    CellOwner* owner = nullptr;
    const GameManager* manager = nullptr;
    engine::Color currentCol;
    int32_t i = 0;
    int32_t j = 0;
    engine::Color textColor;
    bool isClear = false;
    engine::CallbackList<> OnValueChange;

    int32_t CellValue() const { return _cellValue; }
    void CellValue(int32_t v);
    int32_t ValueCounter() const { return _valueCounter; }
    void ValueCounter(int32_t v) { _valueCounter = v; }

    void OnSpawningAnim();
    void OnClearCell();
    // Ends the pulse, the pop-in or pop-out, the travel look and the merge flight at once, so the
    // cell looks as it does at rest; its place is the board's to set.
    void StopAnimations();
    void TransparentState(float aState, bool txtcol);
    void OnMergeSound();
    void OnMovementSound();
    void OnBlockedPathSound();
    void MovingCell();
    void OnClickCell();
    void ClickOff();
    void SetUpText();
    // The merge animation on the same object, looked up once.
    CellMergeAnimation* mergeAnimation();

    void OnEnable() override;

private:
    void SetUpColor(int32_t val);
    void OnStopAnim();
    static void Play(const engine::ClipRef& clip);

    int32_t _cellValue = 0;
    int32_t _valueCounter = 0;
    CellMergeAnimation* _mergeAnimation = nullptr;
};

}  // namespace tessellon
