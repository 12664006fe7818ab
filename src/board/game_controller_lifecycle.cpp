// GameController: starting, continuing, saving and leaving a game, the second chance, and the first
// game's locked board.
#include <algorithm>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "rules/hex_neighbours.h"
#include "board/pool.h"
#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/tools.h"
#include "presentation/global.h"
#include "presentation/hexagon_controller.h"
#include "presentation/sound_manager.h"

namespace tessellon {

void GameController::InNewGame() {
    fieldCells = 0;
    SetUpField();
    StartAfresh();
}

// The per-game values start over and a queue, drawn hidden, arrives as the first batch.
void GameController::StartAfresh() {
    GameData::ResetOnStart();
    nextCells = GenerateNextQueue();
    for (HexagonController* cell : nextCells) cell->gameObject().SetActive(false);
    StartRoutine(SpawningCells());
}

// Puts the saved cells and queue back, skipping (with a log line) whatever a damaged or hand-edited
// record holds that this board cannot take.
void GameController::RestoreRecord(const SaveProgress& record) {
    const auto isValue = [this](int32_t v) { return std::find(values.begin(), values.end(), v) != values.end(); };
    for (const CellProperties& p : record.cells) {
        const char* fault = !backField.Inside(p.i, p.j) ? "outside the field"
                            : !backField(p.i, p.j)      ? "on a position without a slot"
                            : cells(p.i, p.j)           ? "on a position already taken"
                            : !isValue(p.value)         ? "with a value cells cannot have"
                                                        : nullptr;
        if (fault) {
            engine::Log::Warning("saved cell (" + std::to_string(p.i) + ", " + std::to_string(p.j) + ") = " +
                                 std::to_string(p.value) + " skipped: " + fault);
            continue;
        }
        HexagonController* cell = PasteFromPool();
        if (!cell) break;
        cell->CellValue(p.value);
        PutCell(cell, p.i, p.j);
    }
    for (int32_t v : record.nextCells) {
        if (!isValue(v)) {
            engine::Log::Warning("saved upcoming value " + std::to_string(v) + " skipped");
            continue;
        }
        HexagonController* cell = SetUpNextCell(static_cast<int>(nextCells.size()));
        if (!cell) break;
        cell->CellValue(v);
        nextCells.push_back(cell);
    }
}

void GameController::InGameContinue(const std::string& key) {
    std::shared_ptr<SaveProgress> record = GameData::gameProperties[key];
    if (!record) record = GameData::gameProperties[key] = std::make_shared<SaveProgress>();
    fieldCells = 0;
    cellsOnField = 0;
    SetUpField();
    // A game left while a batch was arriving holds the rest of that batch as its queue (maybe none,
    // when the last cell had landed): the batch ends now, and brings the next queue.
    const bool arriving = record->arriving != 0;
    if (!record->cells.empty() && (!record->nextCells.empty() || arriving)) {
        // In a fresh run the range starts unset: the two lowest values, raised by the restored cells.
        if (GameData::MaxCellValue() < 2) GameData::MaxCellValue(2);
        RestoreRecord(*record);
    }
    // A record that restored no cell or no queue (or held none) starts the field afresh.
    const bool afresh = cellsOnField == 0 || (nextCells.empty() && !arriving);
    if (afresh) {
        ClearCells();
        ReturnQueues();
        StartAfresh();
    }
    GameData::TopScore(record->topScore);
    GameData::Score(record->score);
    GameData::UndoBonusLevel(record->undoLevel);
    GameData::HummerBonusLevel(record->hummerLevel);
    GameData::IsBestScore(record->newBest);
    Global::AdsNum = record->adsNum;
    if (fieldCells == cellsOnField) GameManager::instance->GameOver();
    else if (arriving && !afresh) SpawnCells();
}

std::vector<Coords> GameController::ChooseSecondChanceArea() const {
    // Every centre off the outer rows and columns with a cell on it and six slots around it; one is
    // drawn uniformly (the field's check at load time makes sure one exists).
    std::vector<Coords> centres;
    for (int i = 1; i <= width - 2; ++i)
        for (int j = 1; j <= height - 2; ++j) {
            if (!cells(i, j) || !backField(i, j)) continue;
            bool allSlots = true;
            for (Coords n : AllNeighbourPlaces(i, j)) allSlots = allSlots && backField.Inside(n.i, n.j) && backField(n.i, n.j);
            if (allSlots) centres.push_back({i, j});
        }
    if (centres.empty()) return {};
    const Coords centre = centres[engine::Random::Range(0, static_cast<int>(centres.size()))];
    std::vector<Coords> area{centre};
    for (Coords n : AllNeighbourPlaces(centre.i, centre.j)) area.push_back(n);
    return area;
}

void GameController::ClearForSecondChance(Coords c, const engine::Prefab& effect) {
    HexagonController* cell = cells(c.i, c.j);
    engine::SceneObject& at = cell ? cell->gameObject() : backField(c.i, c.j)->gameObject();
    if (effect && holder) effect.Instantiate(*holder).SetPosition(at.position());
    if (cell) ClearCellAt(c);
}

void GameController::ClearCellAt(Coords c) {
    HexagonController* cell = cells(c.i, c.j);
    cellsLeaving.push_back(cell);
    cell->OnClearCell();
    TransparentBackCell(c.i, c.j, 255);
    cells(c.i, c.j) = nullptr;
    cellsOnField -= 1;
    RefreshSelection();
}

void GameController::SecondChance() {
    BringToRest();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(clearCells, 1);
    const std::vector<Coords> area = ChooseSecondChanceArea();
    if (area.empty()) engine::Log::Error("no room for a second chance on this field");
    for (size_t k = 0; k < area.size(); ++k) ClearForSecondChance(area[k], k == 0 ? explosion : explosion_simple);
    ReturnQueues();
    nextCells = GenerateNextQueue();
}

void GameController::ReturnQueues() {
    for (HexagonController* cell : nextCells) PasteToPool(cell);
    for (HexagonController* cell : cellsToSpawn) PasteToPool(cell);
    nextCells.clear();
    cellsToSpawn.clear();
    commands.clear();
}

void GameController::ClearCells() {
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            if (HexagonController* cell = cells(i, j)) {
                PasteToPool(cell);
                TransparentBackCell(i, j, 255);
                cells(i, j) = nullptr;
            }
    cellsOnField = 0;
}

void GameController::BringToRest() {
    OnRest.Invoke();
    FinishCountUps();
    if (MergeUnderWay()) GameData::Score(Tools::SaturatingAdd(GameData::Score(), EndMerge()));
    StopAllRoutines();
    engine::Scheduler::CancelAllCalls(this);
    isMoving = isSpawning = isCombining = false;
    sameCells.clear();
    HideBlockedWay();
    UnlockField();
    for (HexagonController* cell : cellsLeaving) PasteToPool(cell);
    cellsLeaving.clear();
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            if (HexagonController* cell = cells(i, j)) RestCell(cell, i, j);
    if (holder)
        for (const auto& effect : holder->children()) effect->Destroy(0);
    ClearSelection();
    for (engine::SceneObject* text : scoreTexts)
        if (text) text->SetActive(false);
    if (inGameButtons) inGameButtons->interactable = true;
}

// A cell stopped wherever its animations left it goes back onto its slot, whole.
void GameController::RestCell(HexagonController* cell, int i, int j) {
    cell->StopAnimations();
    cell->gameObject().SetAnchoredPosition3D(generator.CellPosition(i, j));
    cell->gameObject().SetLocalScale({1, 1, 1});
}

void GameController::Exit() {
    BringToRest();
    ClearCells();
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            if (ButtonController* slot = backField(i, j)) {
                slot->gameObject().SetActive(false);
                Pool::field.push_back(&slot->gameObject());
                backField(i, j) = nullptr;  // a second Exit must not return the slot twice
            }
        }
    ReturnQueues();
}

void GameController::ResetCells() {
    GameData::ResetDataPropperties(GameManager::instance->key);
    Exit();
}

void GameController::SaveGameProgress(const std::string& key) {
    std::shared_ptr<SaveProgress>& slot = GameData::gameProperties[key];
    if (!slot) slot = std::make_shared<SaveProgress>();
    SaveProgress& record = *slot;
    FinishCountUps();
    record.cells.clear();
    record.nextCells.clear();
    int32_t score = GameData::Score();
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            const HexagonController* cell = cells.Inside(i, j) ? cells(i, j) : nullptr;
            if (!cell || FliesIntoMerge(cell)) continue;
            int32_t value = cell->CellValue();
            if (MergeUnderWay() && cell == sameCells[0]) {
                const MergeOutcome outcome = OutcomeOfMerge(value);
                value = outcome.value;
                score = Tools::SaturatingAdd(score, outcome.score);
            }
            if (value != 0) record.cells.emplace_back(cell->i, cell->j, value);
        }
    // Cells of a batch still being placed are kept too: in front of the queue, as they arrive first.
    for (const HexagonController* cell : cellsToSpawn) record.nextCells.push_back(cell->CellValue());
    for (const HexagonController* cell : nextCells) record.nextCells.push_back(cell->CellValue());
    record.score = score;
    record.topScore = std::max(GameData::TopScore(), score);
    record.undoLevel = GameData::UndoBonusLevel();
    record.hummerLevel = GameData::HummerBonusLevel();
    record.arriving = isSpawning ? 1 : 0;
    record.newBest = GameData::IsBestScore() != 0 || score > GameData::TopScore() ? 1 : 0;
    record.adsNum = Global::AdsNum;
}

void GameController::SetBoardInteractable(bool interactable) {
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            if (backField(i, j)) backField(i, j)->gameObject().GetComponent<engine::Button>()->interactable = interactable;
            if (cells(i, j)) cells(i, j)->gameObject().GetComponent<engine::Button>()->interactable = interactable;
        }
}

void GameController::Tutorial(int iFrom, int jFrom, int iTo, int jTo) {
    SetBoardInteractable(false);
    if (backField.Inside(iTo, jTo) && backField(iTo, jTo)) {
        backField(iTo, jTo)->gameObject().GetComponent<engine::Button>()->interactable = true;
        if (tutorialCell) {
            tutorialCell->SetPosition(backField(iTo, jTo)->gameObject().position());
            tutorialCell->SetActive(true);
        }
    }
    if (cells.Inside(iFrom, jFrom) && cells(iFrom, jFrom)) {
        cells(iFrom, jFrom)->gameObject().GetComponent<engine::Button>()->interactable = true;
        if (tutorialFromCell) tutorialFromCell->SetPosition(cells(iFrom, jFrom)->gameObject().position());
    }
}

void GameController::PassedTutorial() {
    SetBoardInteractable(true);
    if (tutorialCell) tutorialCell->SetActive(false);
    GameManager::instance->Play();
}

}  // namespace tessellon
