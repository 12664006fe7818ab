// GameController: finding a group of equal cells, merging it along its tree, score and coins.
#include "board/board_search.h"
#include "board/game_controller.h"
#include "engine/game_time.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "presentation/cell_merge_animation.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

std::vector<HexagonController*> GameController::IdenticCells(int i, int j, int value) const {
    auto valueAt = [this](int x, int y) -> std::optional<int> {
        const HexagonController* cell = cells(x, y);
        return cell ? std::optional<int>(cell->CellValue()) : std::nullopt;
    };
    Grid<uint8_t> used(width, height, 0);
    std::vector<HexagonController*> group;
    for (Coords c : BoardSearch::IdenticCells(width, height, valueAt, i, j, value, used)) group.push_back(cells(c.i, c.j));
    return group;
}

engine::Routine GameController::CombiningCells(int i, int j) {
    const int v = cells(i, j)->CellValue();
    sameCells = IdenticCells(i, j, v);
    if (static_cast<int>(sameCells.size()) < identicCells) {
        isCombining = false;
        co_return;
    }
    isCombining = true;
    cellsOnField -= static_cast<int32_t>(sameCells.size()) - 1;
    for (size_t k = 1; k < sameCells.size(); ++k) TransparentBackCell(sameCells[k]->i, sameCells[k]->j, 255);
    co_await engine::EndOfFrame{};
    CombiningAnim(sameCells[0]->i, sameCells[0]->j);
    // Coins are paid when the merge starts: one for a group of identicCells, one more per extra cell.
    GameData::CoinsUp(static_cast<int32_t>(sameCells.size()) - identicCells + 1);
    const int32_t newCoins = GameData::CoinsUp() + GameData::coins();
    StartRoutine(NumberAnim(GameData::coins(), newCoins, scoreTime, [] { return GameData::coins(); },
                            [](int32_t c) { GameData::coins(c); }));
}

void GameController::CombiningAnim(int iCentral, int jCentral) {
    HexagonController* central = cells(iCentral, jCentral);
    central->mergeAnimation()->OnMergeFinished.Add(this, &GameController::OnMergeAnimationFinished);
    central->OnMergeSound();
    LinkCells(central);
    central->mergeAnimation()->InitMerge();
}

void GameController::LinkCells(HexagonController* current) {
    CellMergeAnimation* here = current->mergeAnimation();
    std::vector<HexagonController*> linked;
    for (HexagonController* n : GetNearCells(*current)) {
        CellMergeAnimation* there = n->mergeAnimation();
        if (there == here->mergeToCell) continue;
        if (there->mergeToCell) continue;
        here->prevCells.push_back(there);
        there->mergeToCell = here;
        linked.push_back(n);
    }
    for (HexagonController* n : linked) LinkCells(n);
}

void GameController::OnMergeAnimationFinished() {
    HexagonController* c = sameCells[0];
    for (size_t k = 1; k < sameCells.size(); ++k) {
        cells(sameCells[k]->i, sameCells[k]->j) = nullptr;
        PasteToPool(sameCells[k]);
    }
    const int32_t v = c->CellValue();
    int32_t target = GameData::Score() + v;
    if (v == maxValue) {
        TransparentBackCell(c->i, c->j, 255);
        cells(c->i, c->j) = nullptr;
        cellsOnField -= 1;
        if (explosion && holder) explosion.Instantiate(*holder).SetPosition(c->gameObject().position());
        PasteToPool(c);
        isCombining = false;
        target += v;  // the top value scores twice and leaves an empty slot
    } else {
        c->CellValue(v + 1);
        if (GameManager::instance->stateMachine.CurrentState() == State::TUTORIAL) PassedTutorial();
        StartRoutine(CombiningCells(c->i, c->j));
        if (isCombining) GameData::ComboCounter(GameData::ComboCounter() + 1);
    }
    StartRoutine(NumberAnim(GameData::Score(), target, scoreTime, [] { return GameData::Score(); },
                            [](int32_t s) { GameData::Score(s); }));
}

engine::Routine GameController::NumberAnim(int32_t valueFrom, int32_t valueTo, float animTime,
                                           std::function<int32_t()> current,
                                           std::function<void(int32_t)> onValueChanged) {
    float t = 0;
    int32_t handed = valueFrom;
    while (t < animTime) {
        t += engine::GameTime::deltaTime();
        const float progress = engine::Clamp01(t / animTime);
        const auto step = static_cast<int32_t>(static_cast<float>(valueFrom) + static_cast<float>(valueTo - valueFrom) * progress);
        onValueChanged(current() + (step - handed));
        handed = step;
        co_await engine::NextFrame{};
    }
}

void GameController::CoinsUpAnim(engine::SceneObject* coin) { coin->SetPosition(sameCells[0]->gameObject().position()); }

}  // namespace tessellon
