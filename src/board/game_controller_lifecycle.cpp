// GameController: starting, continuing, saving and leaving a game, the second chance, and the first
// game's locked board.
#include <algorithm>
#include <array>
#include <limits>
#include <variant>
#include <string>
#include <optional>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "board/pool.h"
#include "engine/button.h"
#include "engine/file_system.h"
#include "engine/group_fader.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "flow/statistics.h"
#include "flow/tools.h"
#include "presentation/hexagon_controller.h"
#include "rules/replay.h"

namespace tessellon {

void GameController::InNewGame() {
    SetUpField();
    StartAfresh();
}

// A fresh game's seed, 1 to 2^31 - 1, from the engine's generator's own bits (seeded by --seed),
// without a library's distribution in between.
int32_t GameController::NewSeed() {
    return static_cast<int32_t>(1 + engine::Random::Bits() % static_cast<uint64_t>(std::numeric_limits<int32_t>::max() - 1));
}

// The per-game values start over, the game gets a generator of its own, and a queue, drawn hidden,
// arrives as the first batch.
void GameController::StartAfresh() {
    GameData::ResetOnStart();
    board_.SpawnRange(2);
    const std::optional<int32_t> dealt = manager ? manager->DealtSeed() : std::nullopt;
    draws_ = SplitMixDraws(static_cast<uint64_t>(dealt.value_or(NewSeed())));
    played_.clear();
    replayable_ = true;
    ended_ = false;
    GenerateNextQueue();
    for (HexagonController* cell : nextCells_) cell->gameObject().SetActive(false);
    StartRoutine(SpawningCells());
}

// Puts the saved cells and queue back, skipping (with a log line) whatever a damaged or hand-edited
// record holds that this board cannot take.
void GameController::RestoreRecord(const SaveProgress& record) {
    for (const CellProperties& p : record.cells) {
        const Coords c{p.i, p.j};
        const char* fault = !board_.Inside(c)       ? "outside the field"
                            : !board_.HasSlot(c)    ? "on a position without a slot"
                            : !board_.Free(c)       ? "on a position already taken"
                            : !rules_.IsValue(p.value) ? "with a value cells cannot have"
                                                       : nullptr;
        if (fault) {
            engine::Log::Warning("saved cell (" + std::to_string(p.i) + ", " + std::to_string(p.j) + ") = " +
                                 std::to_string(p.value) + " skipped: " + fault);
            continue;
        }
        board_.SetCell(c, p.value);
        ShowCell(c);
    }
    std::array<int32_t, kBoardMaxBatch> queue{};
    int queued = 0;
    for (int32_t v : record.nextCells) {
        const char* fault = !rules_.IsValue(v) ? "" : queued == kBoardMaxBatch ? " beyond a batch" : nullptr;
        if (fault) {
            engine::Log::Warning("saved upcoming value " + std::to_string(v) + " skipped" + fault);
            continue;
        }
        queue[queued++] = v;
    }
    board_.SetQueue(queue.data(), queued);
    ShowQueue();
    ResumeDraws(record);
}

// The game goes on drawing where it stopped, with what the player did so far; a record without a
// seed (the first game's, an older version's) gets a fresh one and cannot be replayed.
void GameController::ResumeDraws(const SaveProgress& record) {
    played_.clear();
    for (int32_t code : record.played)
        if (const std::optional<PlayedAction> action = PlayedAction::FromCode(code)) played_.push_back(*action);
    replayable_ = record.seed > 0 && played_.size() == record.played.size();
    ended_ = record.ended != 0;
    if (record.seed > 0) {
        draws_ = SplitMixDraws(static_cast<uint64_t>(record.seed), static_cast<uint64_t>(record.drawn));
        return;
    }
    draws_ = SplitMixDraws(static_cast<uint64_t>(NewSeed()));
}

void GameController::InGameContinue(const std::string& key) {
    std::shared_ptr<SaveProgress> record = GameData::gameProperties[key];
    if (!record) record = GameData::gameProperties[key] = std::make_shared<SaveProgress>();
    SetUpField();
    // A game left while a batch was arriving holds the rest of that batch as its queue (maybe none,
    // when the last cell had landed): the batch ends now, and brings the next queue.
    const bool arriving = record->arriving != 0;
    if (!record->cells.empty() && (!record->nextCells.empty() || arriving)) {
        // The range starts at the two lowest values, raised by the restored cells.
        RestoreRecord(*record);
    }
    // A record that restored no cell or no queue (or held none) starts the field afresh.
    const bool afresh = CellsOnField() == 0 || (board_.QueueSize() == 0 && !arriving);
    if (afresh) {
        ClearCells();
        ReturnQueues();
        StartAfresh();
    }
    GameData::TopScore(record->topScore);
    GameData::Score(record->score);
    board_.Score(record->score);
    GameData::UndoBonusLevel(record->undoLevel);
    GameData::HummerBonusLevel(record->hummerLevel);
    GameData::IsBestScore(record->newBest);
    Global::AdsNum = record->adsNum;
    if (board_.Full()) OnBoardFull.Invoke();
    else if (arriving && !afresh) SpawnCells();
}

// The field's best replay: this game's, when it can be replayed and scores above the one kept (a
// kept replay that does not read gives way). Written whole or not at all; a failure is logged and
// the game goes on.
void GameController::KeepBestReplay() const {
    if (!replayable_ || !manager) return;
    const std::string& key = manager->key;
    const std::string path = engine::FileSystem::DataFolder() + "/replays/" + key + ".txt";
    if (const std::optional<std::string> kept = engine::FileSystem::ReadText(path)) {
        const std::variant<Replay, Replay::Fault> best = Replay::Parse(*kept);
        if (const Replay* replay = std::get_if<Replay>(&best); replay && replay->score >= board_.Score()) return;
    }
    const Replay replay = Replay::Of(ToString(manager->currentField.shape),
                                     static_cast<int32_t>(draws_.Seed()), played_, board_, board_.Score());
    if (!engine::FileSystem::CreateFolders(engine::FileSystem::DataFolder() + "/replays") ||
        !engine::FileSystem::WriteAtomic(path, replay.Text()))
        engine::Log::Error("replays: cannot write " + path + "; the best game of " + key + " is not kept");
}

// The statistics the game counts in, if the game manager keeps any.
Statistics* GameController::GameStatistics() const {
    return manager ? manager->statistics.get() : nullptr;
}

// The figures of the field being played.
void GameController::CountFigure(void (Statistics::*figure)(const std::string&)) const {
    if (Statistics* stats = GameStatistics()) (stats->*figure)(manager->StatisticsField());
}

// A full board ends the game: counted as a game the first time, its new score after a continuation.
void GameController::CountEnd() {
    if (Statistics* stats = GameStatistics())
        stats->GameEnded(manager->StatisticsField(), board_.Score(), board_.HighestValue(), !ended_);
    ended_ = true;
}

void GameController::ClearForSecondChance(Coords c, const engine::Prefab& effect) {
    HexagonController* cell = cells_(c.i, c.j);
    engine::SceneObject& at = cell ? cell->gameObject() : backField_(c.i, c.j)->gameObject();
    if (effect && holder) effect.Instantiate(*holder).SetPosition(at.position());
    if (cell) ClearCellAt(c);
}

void GameController::ClearCellAt(Coords c) {
    HexagonController* cell = cells_(c.i, c.j);
    cellsLeaving_.push_back(cell);
    cell->OnClearCell();
    TransparentBackCell(c.i, c.j, 255);
    cells_(c.i, c.j) = nullptr;
    RefreshSelection();
}

void GameController::SecondChance() {
    BringToRest();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(clearCells, 1);
    ReturnQueues();
    played_.push_back(PlayedAction::Of(PlayedAction::Kind::Continue));
    CountFigure(&Statistics::Continued);
    const SmallList<Coords, 7> area = board_.SecondChance(draws_);
    if (area.empty()) engine::Log::Error("no room for a second chance on this field");
    for (size_t k = 0; k < area.size(); ++k) ClearForSecondChance(area[k], k == 0 ? explosion : explosion_simple);
    ShowQueue();
}

void GameController::ReturnQueues() {
    for (HexagonController* cell : nextCells_) PasteToPool(cell);
    for (HexagonController* cell : cellsToSpawn_) PasteToPool(cell);
    nextCells_.clear();
    cellsToSpawn_.clear();
    ForgetUndo();
}

void GameController::ClearCells() {
    for (int i = 0; i < cells_.width(); ++i)
        for (int j = 0; j < cells_.height(); ++j)
            if (HexagonController* cell = cells_(i, j)) {
                PasteToPool(cell);
                TransparentBackCell(i, j, 255);
                cells_(i, j) = nullptr;
                board_.SetCell({i, j}, 0);
            }
}

void GameController::BringToRest() {
    OnRest.Invoke();
    FinishCountUps();
    if (MergeUnderWay()) GameData::Score(Tools::SaturatingAdd(GameData::Score(), EndMerge()));
    StopAllRoutines();
    engine::Scheduler::CancelAllCalls(this);
    isMoving_ = isSpawning_ = isCombining_ = false;
    sameCells_.clear();
    merging_.reset();
    HideBlockedWay();
    UnlockField();
    for (HexagonController* cell : cellsLeaving_) PasteToPool(cell);
    cellsLeaving_.clear();
    for (int i = 0; i < cells_.width(); ++i)
        for (int j = 0; j < cells_.height(); ++j)
            if (HexagonController* cell = cells_(i, j)) RestCell(cell, i, j);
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
    for (int i = 0; i < backField_.width(); ++i)
        for (int j = 0; j < backField_.height(); ++j) {
            if (ButtonController* slot = backField_(i, j)) {
                slot->gameObject().SetActive(false);
                Pool::field.push_back(&slot->gameObject());
                backField_(i, j) = nullptr;  // a second Exit must not return the slot twice
            }
        }
    ReturnQueues();
    board_ = BoardState();
}

void GameController::ResetCells() {
    GameData::ResetDataPropperties(manager->key);
    Exit();
}

void GameController::SaveGameProgress(const std::string& key) {
    std::shared_ptr<SaveProgress>& slot = GameData::gameProperties[key];
    if (!slot) slot = std::make_shared<SaveProgress>();
    SaveProgress& record = *slot;
    FinishCountUps();
    record.cells.clear();
    record.nextCells.clear();
    // The model counts a merge under way as made; its score is still to be counted up.
    const int32_t score = Tools::SaturatingAdd(GameData::Score(), merging_ ? merging_->score : 0);
    for (int i = 0; i < board_.Width(); ++i)
        for (int j = 0; j < board_.Height(); ++j)
            if (const int32_t value = board_.Value({i, j}); value != 0) record.cells.emplace_back(i, j, value);
    // During a batch the model's queue holds the cells still to land: they arrive first on resume.
    for (int k = 0; k < board_.QueueSize(); ++k) record.nextCells.push_back(board_.Queued(k));
    record.score = score;
    record.topScore = std::max(GameData::TopScore(), score);
    record.undoLevel = GameData::UndoBonusLevel();
    record.hummerLevel = GameData::HummerBonusLevel();
    record.arriving = isSpawning_ ? 1 : 0;
    record.newBest = GameData::IsBestScore() != 0 || score > GameData::TopScore() ? 1 : 0;
    record.adsNum = Global::AdsNum;
    record.played.clear();
    for (const PlayedAction& action : played_) record.played.push_back(action.Code());
    record.ended = ended_ ? 1 : 0;
    record.seed = static_cast<int32_t>(draws_.Seed());
    record.drawn = static_cast<int32_t>(std::min<uint64_t>(draws_.Drawn(), std::numeric_limits<int32_t>::max()));
}

void GameController::SetBoardInteractable(bool interactable) {
    for (int i = 0; i < cells_.width(); ++i)
        for (int j = 0; j < cells_.height(); ++j) {
            if (backField_(i, j)) backField_(i, j)->gameObject().GetComponent<engine::Button>()->interactable = interactable;
            if (cells_(i, j)) cells_(i, j)->gameObject().GetComponent<engine::Button>()->interactable = interactable;
        }
}

void GameController::Tutorial(int iFrom, int jFrom, int iTo, int jTo) {
    SetBoardInteractable(false);
    if (backField_.Inside(iTo, jTo) && backField_(iTo, jTo)) {
        backField_(iTo, jTo)->gameObject().GetComponent<engine::Button>()->interactable = true;
        if (tutorialCell) {
            tutorialCell->SetPosition(backField_(iTo, jTo)->gameObject().position());
            tutorialCell->SetActive(true);
        }
    }
    if (cells_.Inside(iFrom, jFrom) && cells_(iFrom, jFrom)) {
        cells_(iFrom, jFrom)->gameObject().GetComponent<engine::Button>()->interactable = true;
        if (tutorialFromCell) tutorialFromCell->SetPosition(cells_(iFrom, jFrom)->gameObject().position());
    }
}

void GameController::PassedTutorial() {
    SetBoardInteractable(true);
    if (tutorialCell) tutorialCell->SetActive(false);
    manager->Play();
}

}  // namespace tessellon
