#include "board/game_controller.h"

#include <algorithm>

#include "board/button_controller.h"
#include "rules/hex_neighbours.h"
#include "board/pool.h"
#include "board/probabilities.h"
#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "presentation/hexagon_controller.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_tween_scale.h"

namespace tessellon {

void GameController::OnCreate() {
    instance = this;
    cellsLeaving.reserve(Pool::Size());
    countUps_.reserve(8);
}

void GameController::OnStart() { GameData::onMaxValueChanged.Add(this, &GameController::ChoiceMaxValue); }

void GameController::OnDestroy() {
    GameData::onMaxValueChanged.Remove(this, &GameController::ChoiceMaxValue);
    if (instance == this) instance = nullptr;
}

void GameController::SetUpField() {
    backField = generator.SetUpField();
    width = backField.width();
    height = backField.height();
    currentCellCount = GameManager::instance->countToSpawn;
    cells = Grid<HexagonController*>(width, height, nullptr);
}

HexagonController* GameController::PasteFromPool() {
    HexagonController* cell = Pool::TakeCell();
    if (!cell) return nullptr;
    cell->gameObject().SetActive(true);
    cell->gameObject().GetComponent<engine::Button>()->interactable = false;
    return cell;
}

void GameController::PasteToPool(HexagonController* cell) {
    cell->StopAnimations();
    cell->gameObject().SetActive(false);
    Pool::cells.push_back(&cell->gameObject());
}

void GameController::CellLeft(HexagonController* cell) {
    std::erase(cellsLeaving, cell);
    PasteToPool(cell);
}

void GameController::TransparentBackCell(int i, int j, int aState) {
    engine::Image* image = backField(i, j)->gameObject().GetComponent<engine::Image>();
    engine::Color c = image->color();
    image->SetColor({c.r, c.g, c.b, static_cast<float>(aState)});
}

void GameController::ChoiceMaxValue(int32_t val) {
    if (val < 0) return;
    size_t n = std::min<size_t>(val, values.size());
    availableValues = std::vector<int32_t>(values.begin(), values.begin() + n);
    availableProbabilities = std::vector<float>(probabilities.begin(), probabilities.begin() + std::min(n, probabilities.size()));
}

HexagonController* GameController::SetUpNextCell(int xPos) {
    HexagonController* cell = PasteFromPool();
    if (!cell) return nullptr;
    engine::SceneObject& o = cell->gameObject();
    o.GetComponent<engine::Button>()->interactable = false;
    o.SetParent(nextFieldHolder);
    o.SetLocalScale(nextCellScale);
    o.SetAnchoredPosition3D(generator.NextCellPosition(xPos, 0));
    return cell;
}

std::deque<HexagonController*> GameController::GenerateNextField(const std::vector<int32_t>& availableVal,
                                                                 const std::vector<float>& availableProb) {
    if (availableVal.empty() || availableProb.size() != availableVal.size()) {
        engine::Log::Error("no spawn range to draw upcoming cells from");
        return {};
    }
    std::vector<int32_t> picks = Probabilities::GetRandomValues(availableVal, availableProb, currentCellCount);
    std::deque<HexagonController*> queue;
    for (int xPos = 0; xPos < currentCellCount; ++xPos) {
        HexagonController* cell = SetUpNextCell(xPos);
        if (!cell) break;
        cell->CellValue(picks[xPos]);
        queue.push_back(cell);
    }
    return queue;
}

std::deque<HexagonController*> GameController::GenerateNextQueue() {
    // A range that was never chosen (or chose nothing) would leave nothing to draw from: the two
    // lowest values are what a fresh game spawns.
    if (!availableValues || availableValues->empty() || availableProbabilities->size() != availableValues->size())
        ChoiceMaxValue(std::max(2, GameData::MaxCellValue()));
    return GenerateNextField(*availableValues, *availableProbabilities);
}

void GameController::SpawnCells() { StartRoutine(SpawningCells()); }

// A batch's cell: put on the board like any other, then popped in.
void GameController::PlaceSpawnedCell(HexagonController* cell, int i, int j) {
    PutCell(cell, i, j);
    cell->OnSpawningAnim();
    cellsToSpawn.erase(cellsToSpawn.begin());
    RefreshSelection();
}

engine::Routine GameController::SpawningCells() {
    isSpawning = true;
    if (inGameButtons) inGameButtons->interactable = false;
    GameData::ComboCounter(0);
    int count = static_cast<int>(nextCells.size());
    while (count > 0) {
        while (!nextCells.empty()) {
            HexagonController* cell = nextCells.front();
            nextCells.pop_front();
            cellsToSpawn.push_back(cell);
            if (cell->gameObject().activeSelf()) cell->gameObject().SetActive(false);
        }
        // Every empty slot is equally likely: draw until one is hit.
        int i = engine::Random::Range(0, width);
        int j = engine::Random::Range(0, height);
        if (!backField(i, j) || cells(i, j)) continue;
        HexagonController* cell = cellsToSpawn.front();
        PlaceSpawnedCell(cell, i, j);
        count -= 1;
        co_await engine::WaitSeconds{cell->onSpawnTweenScale->duration};
        StartRoutine(CombiningCells(i, j));
        if (isCombining) {
            co_await engine::WaitWhile{[this] { return isCombining; }};
            co_await engine::FixedStep{};
        }
        if (CheckIfGameOver()) {
            GameManager::instance->GameOver();
            break;
        }
    }
    UpdateBonusTips();
    nextCells = GenerateNextQueue();
    if (inGameButtons) inGameButtons->interactable = true;
    isSpawning = false;
}

void GameController::UpdateBonusTips() {
    if (fieldCells - cellsOnField > 2 * currentCellCount) return;
    if (GameData::bonusTipShowed() <= 0) GameData::bonusTipShowed(GameData::bonusTipShowed() + 1);
    else if (GameData::bonusTipShowAfterUse() == 1) GameData::bonusTipShowAfterUse(2);
}

std::vector<HexagonController*> GameController::GetNearCells(const HexagonController& current) const {
    std::vector<HexagonController*> near;
    for (Coords c : NeighboursInside(current.i, current.j, width, height)) {
        HexagonController* cell = cells(c.i, c.j);
        if (cell && cell->CellValue() == current.CellValue()) near.push_back(cell);
    }
    return near;
}


// A cell put onto the board at full size: restored games, undo, and a batch before its pop-in.
void GameController::PutCell(HexagonController* cell, int i, int j) {
    engine::SceneObject& o = cell->gameObject();
    cells(i, j) = cell;
    o.GetComponent<engine::Button>()->interactable = true;
    o.SetParent(cellHolder);
    o.SetActive(true);
    o.SetAnchoredPosition3D(generator.CellPosition(i, j));
    o.SetLocalScale({1, 1, 1});
    TransparentBackCell(i, j, 0);
    cell->i = i;
    cell->j = j;
    cellsOnField += 1;
}

void GameController::UndoField(const Grid<int32_t>& values) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(undoTurn, 1);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            const int32_t v = values.Inside(i, j) ? values(i, j) : 0;
            HexagonController* cell = cells(i, j);
            if (cell && v != 0) {
                cell->CellValue(v);
            } else if (!cell && v != 0) {
                HexagonController* restored = PasteFromPool();
                if (!restored) continue;
                restored->CellValue(v);
                PutCell(restored, i, j);
            } else if (cell) {
                PasteToPool(cell);
                cells(i, j) = nullptr;
                TransparentBackCell(i, j, 255);
                cellsOnField -= 1;
            }
        }
    RefreshSelection();
}

void GameController::UndoNextField(const std::vector<int32_t>& values) {
    for (HexagonController* cell : nextCells) PasteToPool(cell);
    nextCells.clear();
    for (size_t x = 0; x < values.size(); ++x) {
        HexagonController* cell = SetUpNextCell(static_cast<int>(x));
        if (!cell) break;
        cell->CellValue(values[x]);
        nextCells.push_back(cell);
    }
}


}  // namespace tessellon
