#pragma once
// The board controller: the field's grids and counters, the pools' users, the queue of upcoming
// cells and the batches that bring them onto the board, and the start of a game.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/coords.h"
#include "board/generate_field.h"
#include "rules/grid.h"
#include "engine/audio_clip.h"
#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/prefab.h"
#include "flow/command.h"
#include "flow/save_progress.h"

namespace tessellon::engine {
class GroupFader;
class Image;
class SceneObject;
}  // namespace tessellon::engine

namespace tessellon {

class ButtonController;
class HexagonController;

class GameController : public engine::Component {
public:
    static inline GameController* instance = nullptr;

    GenerateField generator;
    engine::SceneObject* nextFieldHolder = nullptr;
    engine::SceneObject* cellHolder = nullptr;
    engine::GroupFader* inGameButtons = nullptr;
    engine::SceneObject* blockedCell = nullptr;
    engine::SceneObject* blockedLine = nullptr;
    engine::SceneObject* blockedImage = nullptr;
    engine::SceneObject* tutorialCell = nullptr;
    engine::SceneObject* tutorialFromCell = nullptr;  // rings the first game's cell to move
    engine::SceneObject* lockedImage = nullptr;
    engine::SceneObject* selectionRing = nullptr;  // rings the selected cell
    // The "+N" of merges, a fixed pool: a gain while all of them float is not shown.
    std::array<engine::SceneObject*, 3> scoreTexts{};
    engine::Prefab explosion, explosion_simple;
    engine::Prefab boardFlash;  // a short light over the board where a top-value group bursts
    engine::SceneObject* holder = nullptr;
    engine::ClipRef clearCells, undoTurn;

    // Designer data: every cell value that exists, lowest first, and the spawn weight of each.
    std::vector<int32_t> values;
    std::vector<float> probabilities;
    // Kept for the designers' data; the game waits no fixed time before its first batch, and a merge
    // and a batch last as long as their animations (the merge's flights, each cell's pop-in).
    float startAfter = 0.3f;     // seconds
    float combiningTime = 3;     // seconds
    float whileSpawning = 0.4f;  // seconds
    float movingTime = 0.3f;     // seconds a step of a travelling cell, at the player's pace
    float blockingTime = 0.4f;   // seconds the blocked-path indication shows
    float scoreTime = 0.2f;      // seconds of a score or coin count-up, at the player's pace

    // The board's own pauses, in seconds of game time (not scaled by the player's pace).
    static constexpr float beforeBatchSeconds = 0.1f;    // after a move that merged nothing
    static constexpr float beforeGameOverSeconds = 1.6f; // from a full board to the game-over screen
    static constexpr float hammerDelaySeconds = 0.6f;    // from the hammer's purchase to its strike
    static constexpr float unlockSeconds = 0.2f;         // the board stays locked after a strike
    int32_t identicCells = 4;
    int32_t maxValue = 7;

    bool isMoving = false;  // a move is under way: from its travel to the start of its batch or merge
    std::vector<std::unique_ptr<Command>> commands;  // undo history, last on top
    int32_t fieldCells = 0;
    engine::Vec3 nextCellScale{0.5f, 0.5f, 0.5f};
    std::vector<HexagonController*> cellsToSpawn;
    std::vector<HexagonController*> sameCells;
    std::deque<HexagonController*> nextCells;
    Grid<HexagonController*> cells;
    Grid<ButtonController*> backField;
    // The values a new cell can take now and their weights; unset until a range is chosen.
    std::optional<std::vector<int32_t>> availableValues;
    std::optional<std::vector<float>> availableProbabilities;
    float currentTime = 0;
    bool isCombining = false;
    bool isSpawning = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t currentCellCount = 0;
    int32_t cellsOnField = 0;

    engine::RoutineHandle blockedWayRoutine;  // the blocked-path indication showing now, if any
    std::vector<HexagonController*> cellsLeaving;  // cleared cells popping out, back to the pool after it

    HexagonController* PasteFromPool();
    // Every cell goes back through here: it stops animating, hides and waits in the pool.
    static void PasteToPool(HexagonController* cell);
    // A cleared cell has popped out.
    void CellLeft(HexagonController* cell);
    void TransparentBackCell(int i, int j, int aState);
    std::deque<HexagonController*> GenerateNextField(const std::vector<int32_t>& availableVal,
                                                     const std::vector<float>& availableProb);
    HexagonController* SetUpNextCell(int xPos);
    void ChoiceMaxValue(int32_t val);
    void SpawnCells();
    engine::Routine SpawningCells();
    std::vector<HexagonController*> GetNearCells(const HexagonController& current) const;
    bool CheckIfGameOver() const { return cellsOnField >= fieldCells; }

    // Moving: the move routine, the path search, the travel and the blocked-path indication.
    engine::Routine ChangePos(int iFrom, int jFrom, int iTo, int jTo);
    std::vector<Coords> FindShortcut(int iStart, int jStart, int iTarget, int jTarget) const;
    engine::Routine MovingCell(engine::SceneObject* tran, std::vector<Coords> way, HexagonController* cell);
    engine::Routine BlockedWay(ButtonController* cellTo, HexagonController* cellFrom);
    void DrawLockedLine(ButtonController* cellTo, HexagonController* cellFrom);

    // The player's selection, held by the board, and its look: the ring on the selected cell and a
    // mark on every slot its move can end on. Refreshed whenever cells come or go; a selection whose
    // cell has gone clears.
    void Select(int i, int j);
    void ClearSelection();
    void RefreshSelection();
    const std::optional<Coords>& Selected() const { return selected_; }

    // Merging: the check after a cell arrives, the group, its tree, its start and its end.
    engine::Routine CombiningCells(int i, int j);
    std::vector<HexagonController*> IdenticCells(int i, int j, int value) const;
    void CombiningAnim(int iCentral, int jCentral);
    void LinkCells(HexagonController* current);
    void OnMergeAnimationFinished();
    // What a merge of value v leaves on the arrived cell's slot (0: the slot is emptied) and scores.
    struct MergeOutcome {
        int32_t value;
        int32_t score;
    };
    MergeOutcome OutcomeOfMerge(int32_t v) const;
    // Counts from valueFrom to valueTo over animTime, once a frame. Each frame's step is added to
    // the current value (read through current), so a change made meanwhile by anyone else is kept.
    engine::Routine NumberAnim(int32_t valueFrom, int32_t valueTo, float animTime, std::function<int32_t()> current,
                               std::function<void(int32_t)> onValueChanged);
    void CoinsUpAnim(engine::SceneObject* coin);
    // Floats "+gain" up from a point beside the merged group, if a text of the pool is free.
    void ShowScoreGain(int32_t gain, engine::Vec3 at);
    // Hands over at once what the count-ups under way still owe, and ends them.
    void FinishCountUps();

    // The hammer: removes count cells at random, never the last one, then unlocks the board 0.2 s later.
    void ClearCell(int32_t count);
    void UnlockField();
    // Runs action now on a still board, else once the board is still (no travel, batch or merge):
    // a routine of the board's game, so it ends unrun when the game is brought to rest.
    void WhenStill(std::function<void()> action);
    bool IsStill() const { return !isMoving && !isSpawning && !isCombining; }

    // Restores the board and the queue from an undo snapshot.
    void UndoField(const Grid<int32_t>& values);
    void UndoNextField(const std::vector<int32_t>& values);

    // Everything that runs on the board belongs to its game and ends here, all at once: the travel,
    // the pause before a batch, the batch, a merge with its flights (its result is taken), the
    // count-ups (paid in full), explosions, the blocked-path indication, pop-ins and pop-outs, the
    // selection and the board's delayed calls (game over's "Lose" among them). The cells stay where
    // the board holds them, at rest, and isMoving, isSpawning and isCombining are clear. Leaving,
    // restarting and the second chance start with it.
    void BringToRest();
    // Raised as BringToRest begins, while what was paid for and not yet done can still be settled.
    engine::CallbackList<> OnRest;

    // Start, continuation and the end of a game.
    void InNewGame();
    void InGameContinue(const std::string& key);
    void SecondChance();
    // Returns every slot and cell to the pools.
    void Exit();
    void ResetCells();
    // Copies the board as it would be at rest into the record: a merge under way counts with its
    // result, count-ups are paid in full, and during a batch the queue holds the cells still to
    // arrive, marked so that the batch ends when the game resumes.
    void SaveGameProgress(const std::string& key);

    // The first game: only the move from (iFrom, jFrom) to (iTo, jTo) reacts until its merge ends.
    void Tutorial(int iFrom, int jFrom, int iTo, int jTo);

    // Draws a fresh queue from the spawn range.
    std::deque<HexagonController*> GenerateNextQueue();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // A count-up under way, known to the board for as long as its routine lives.
    struct CountUp {
        CountUp(GameController& board, int64_t owed, const std::function<int32_t()>& current,
                const std::function<void(int32_t)>& set);
        ~CountUp();
        CountUp(const CountUp&) = delete;
        CountUp& operator=(const CountUp&) = delete;
        void Hand(int64_t amount);

        GameController& board;
        int64_t owed;
        const std::function<int32_t()>& current;
        const std::function<void(int32_t)>& set;
    };
    void SetUpField();
    void PutCell(HexagonController* cell, int i, int j);
    void PassedTutorial();
    void SetBoardInteractable(bool interactable);
    void ReturnQueues();
    void ClearCells();
    void StartAfresh();
    void RestoreRecord(const SaveProgress& record);
    std::vector<Coords> ChooseSecondChanceArea() const;
    void ClearForSecondChance(Coords c, const engine::Prefab& effect);
    // The cell pops out and goes back to the pool; its slot is free at once.
    void ClearCellAt(Coords c);
    HexagonController* PickCellToClear() const;
    int32_t LowestValueOnBoard(int32_t lowest) const;
    engine::Routine WaitUntilStill(std::function<void()> action);
    void PlaceSpawnedCell(HexagonController* cell, int i, int j);
    void UpdateBonusTips();
    bool MergeUnderWay() const { return isCombining && static_cast<int32_t>(sameCells.size()) >= identicCells; }
    bool FliesIntoMerge(const HexagonController* cell) const;
    int32_t EndMerge();
    void ExplodeGroup();
    void CoverField(engine::SceneObject& effect) const;
    void HideBlockedWay();
    void RestCell(HexagonController* cell, int i, int j);
    bool FreeSlot(int i, int j) const;

    std::vector<CountUp*> countUps_;
    std::optional<Coords> selected_;  // the selected cell's position, none when nothing is selected
};

}  // namespace tessellon
