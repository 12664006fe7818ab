// GameController: finding a group of equal cells, merging it along its tree, score and coins.
#include <algorithm>
#include <string>
#include <utility>

#include "board/button_controller.h"
#include "board/field_flash.h"
#include "board/game_controller.h"
#include "engine/game_time.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/statistics.h"
#include "flow/tools.h"
#include "presentation/cell_merge_animation.h"
#include "presentation/hexagon_controller.h"
#include "presentation/pace.h"

namespace tessellon {

// The model finds the next link of the chain on (i, j) and counts it made; the views then play it.
engine::Routine GameController::CombiningCells(int i, int j) {
    merging_ = board_.MergeAt({i, j});
    if (!merging_) {
        isCombining_ = false;
        co_return;
    }
    isCombining_ = true;
    const MergeStep& step = *merging_;
    sameCells_.clear();
    sameCells_.push_back(cells_(i, j));
    for (int k = 0; k < kBoardMaxSlots; ++k)
        if (step.group[k] && k != BoardIndex(step.at)) sameCells_.push_back(cells_(BoardCoords(k).i, BoardCoords(k).j));
    for (size_t k = 1; k < sameCells_.size(); ++k) TransparentBackCell(sameCells_[k]->i, sameCells_[k]->j, 255);
    // Coins are paid when the merge is found: one for a group of identicCells, one more per extra
    // cell. From here on the merge counts as made, whenever the game is left or saved.
    GameData::CoinsUp(step.coins);
    CountFigure(&Statistics::Merged);
    OnMergeCoins.Invoke(cells_(i, j)->gameObject().position());
    const int32_t newCoins = Tools::SaturatingAdd(GameData::coins(), GameData::CoinsUp());
    StartRoutine(NumberAnim(GameData::coins(), newCoins, scoreTime, [] { return GameData::coins(); },
                            [](int32_t c) { GameData::coins(c); }));
    co_await engine::EndOfFrame{};
    CombiningAnim(i, j);
}

void GameController::CombiningAnim(int iCentral, int jCentral) {
    HexagonController* central = cells_(iCentral, jCentral);
    central->mergeAnimation()->OnMergeFinished.Add(this, &GameController::OnMergeAnimationFinished);
    central->OnMergeSound();
    LinkCells(central);
    central->mergeAnimation()->InitMerge();
}

// The group's tree: every cell of the group links to the neighbours of the group not yet linked,
// depth first, so each flies along the tree into the arrived cell.
void GameController::LinkCells(HexagonController* current) {
    CellMergeAnimation* here = current->mergeAnimation();
    std::vector<HexagonController*> linked;
    board_.ForEachNeighbour(BoardIndex({current->i, current->j}), [&](int k) {
        if (!merging_->group[k]) return;
        HexagonController* n = cells_(BoardCoords(k).i, BoardCoords(k).j);
        CellMergeAnimation* there = n->mergeAnimation();
        if (there == here->mergeToCell || there->mergeToCell) return;
        here->prevCells.push_back(there);
        there->mergeToCell = here;
        linked.push_back(n);
    });
    for (HexagonController* n : linked) LinkCells(n);
}

// The merge's result on the views: the group's other cells go back to the pool, the arrived cell
// shows its new value or, at the top value, leaves. Returns the score it earns.
int32_t GameController::EndMerge() {
    const MergeStep step = *std::exchange(merging_, std::nullopt);
    HexagonController* c = sameCells_[0];
    if (step.made == 0) ExplodeGroup();
    for (size_t k = 1; k < sameCells_.size(); ++k) {
        cells_(sameCells_[k]->i, sameCells_[k]->j) = nullptr;
        PasteToPool(sameCells_[k]);
    }
    if (step.made == 0) {
        TransparentBackCell(c->i, c->j, 255);
        cells_(c->i, c->j) = nullptr;
        PasteToPool(c);
        isCombining_ = false;
    } else {
        c->CellValue(step.made);
    }
    RefreshSelection();
    return step.score;
}

// A top-value group bursts over its whole area: the sounding explosion on the arrived cell, a silent
// one on every other slot of the group, and a short flash of the board.
void GameController::ExplodeGroup() {
    CountFigure(&Statistics::Exploded);
    if (!holder) return;
    for (const HexagonController* cell : sameCells_) {
        const engine::Prefab& effect = cell == sameCells_[0] ? explosion : explosion_simple;
        if (effect) effect.Instantiate(*holder).SetPosition(backField_(cell->i, cell->j)->gameObject().position());
    }
    if (!boardFlash) return;
    engine::SceneObject& flash = boardFlash.Instantiate(*holder);
    if (FieldFlash* shape = flash.GetComponent<FieldFlash>()) shape->board = this;
    CoverField(flash);
}

// Sizes an effect to the field's slots, with a quarter of a cell to spare around them.
void GameController::CoverField(engine::SceneObject& effect) const {
    engine::Vec3 low{1e9f, 1e9f, 0}, high{-1e9f, -1e9f, 0};
    for (int i = 0; i < Width(); ++i)
        for (int j = 0; j < Height(); ++j) {
            if (!backField_(i, j)) continue;
            const engine::Vec3 at = generator.CellPosition(i, j);
            low = {std::min(low.x, at.x), std::min(low.y, at.y), 0};
            high = {std::max(high.x, at.x), std::max(high.y, at.y), 0};
        }
    if (low.x > high.x) return;
    const float margin = 0.75f * static_cast<float>(generator.sizeW);
    effect.SetAnchoredPosition({(low.x + high.x) / 2, (low.y + high.y) / 2});
    effect.SetSizeDelta({high.x - low.x + 2 * margin, high.y - low.y + 2 * margin});
}

void GameController::OnMergeAnimationFinished() {
    HexagonController* c = sameCells_[0];
    const engine::Vec3 at = c->gameObject().position();
    const int32_t gain = EndMerge();
    ShowScoreGain(gain, at);
    const int32_t target = Tools::SaturatingAdd(GameData::Score(), gain);
    if (cells_(c->i, c->j) == c) {
        if (manager->stateMachine.CurrentState() == State::TUTORIAL) PassedTutorial();
        StartRoutine(CombiningCells(c->i, c->j));
        if (isCombining_) GameData::ComboCounter(Tools::SaturatingAdd(GameData::ComboCounter(), 1));
    }
    StartRoutine(NumberAnim(GameData::Score(), target, scoreTime, [] { return GameData::Score(); },
                            [](int32_t s) { GameData::Score(s); }));
}

GameController::CountUp::CountUp(GameController& board, int64_t owed, const std::function<int32_t()>& current,
                                 const std::function<void(int32_t)>& set)
    : board(board), owed(owed), current(current), set(set) {
    board.countUps_.push_back(this);
}

GameController::CountUp::~CountUp() { std::erase(board.countUps_, this); }

void GameController::CountUp::Hand(int64_t amount) {
    set(Tools::Saturate(int64_t{current()} + amount));
    owed -= amount;
}

engine::Routine GameController::NumberAnim(int32_t valueFrom, int32_t valueTo, float animTime,
                                           std::function<int32_t()> current,
                                           std::function<void(int32_t)> onValueChanged) {
    const int64_t span = static_cast<int64_t>(valueTo) - valueFrom;
    CountUp countUp(*this, span, current, onValueChanged);
    const float length = Pace::Seconds(animTime);
    if (length <= 0) countUp.Hand(countUp.owed);  // no count-up at this pace: the value at once
    float t = 0;
    int64_t handed = 0;
    while (t < length && countUp.owed != 0) {
        t += engine::GameTime::deltaTime();
        const auto step = static_cast<int64_t>(static_cast<double>(span) * engine::Clamp01(t / length));
        countUp.Hand(step - handed);
        handed = step;
        co_await engine::NextFrame{};
    }
}

void GameController::FinishCountUps() {
    // Each routine ends at its next step, having nothing left to hand over.
    for (CountUp* countUp : countUps_) countUp->Hand(countUp->owed);
}

void GameController::ShowScoreGain(int32_t gain, engine::Vec3 at) {
    constexpr float beside = 80;  // left of the coins' text, which floats from the same place
    for (engine::SceneObject* text : scoreTexts) {
        if (!text || text->activeSelf()) continue;
        text->GetComponent<engine::Text>()->SetText("+ " + std::to_string(gain));
        text->SetPosition({at.x - beside, at.y, at.z});
        text->SetActive(true);
        return;
    }
}

}  // namespace tessellon
