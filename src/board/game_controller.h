#pragma once
// The board controller: the game on the board as the rules see it (one BoardState) and its views.
// Every rule is the model's; the controller asks the model what happens (a move's path, a merge, a
// batch's cell, the hammer's strikes) and plays each outcome back through the pooled cell and slot
// views, over time. At rest the views show exactly the model.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/generate_field.h"
#include "engine/audio_clip.h"
#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/prefab.h"
#include "flow/game_board.h"
#include "flow/save_progress.h"
#include "presentation/cell_owner.h"
#include "rules/board_rules.h"
#include "rules/board_state.h"
#include "rules/coords.h"
#include "rules/grid.h"
#include "rules/played_action.h"
#include "rules/split_mix_draws.h"

namespace tessellon::engine {
class GroupFader;
class Image;
class SceneObject;
}  // namespace tessellon::engine

namespace tessellon {

class ButtonController;
class GameManager;
class HexagonController;
class Statistics;

class GameController : public engine::Component, public GameBoard, public CellOwner {
public:
    static inline GameController* instance = nullptr;

    GameManager* manager = nullptr;  // the game manager this board plays for, set by the scene builder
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

    int32_t identicCells = 4;
    int32_t maxValue = 7;

    engine::Vec3 nextCellScale{0.5f, 0.5f, 0.5f};
    // The views: the cells of a batch still to land, the queue's cells and the cell and slot on each
    // position. Only the board changes them; the checks, the keyboard and the tests read them.
    const std::vector<HexagonController*>& cellsToSpawn() const { return cellsToSpawn_; }
    const std::deque<HexagonController*>& nextCells() const { return nextCells_; }
    const Grid<HexagonController*>& cells() const { return cells_; }
    const Grid<ButtonController*>& backField() const { return backField_; }

    // What the board is doing; only the board sets and clears these.
    bool isMoving() const { return isMoving_; }        // a move: from its travel to its batch or merge
    bool isCombining() const { return isCombining_; }  // a merge, or a chain of merges
    bool isSpawning() const { return isSpawning_; }    // a batch being placed

    // The game as the rules see it: at rest the views show exactly this.
    const BoardState& Board() const { return board_; }
    int32_t Width() const { return board_.Width(); }
    int32_t Height() const { return board_.Height(); }
    int32_t FieldCells() const { return board_.SlotCount(); }
    int32_t CellsOnField() const override { return board_.CellCount(); }
    // The game's own generator: every random draw of its rules (batches, the queue, the hammer, the
    // continuation) comes from it, seeded when the game starts and saved with it.
    const SplitMixDraws& Draws() const { return draws_; }
    // What the player has done to this game's board since it was dealt (moves, undos, hammer
    // strikes, continuations), and whether that is the whole game: a game resumed from a record that
    // kept no seed has lost its start, so it cannot be replayed.
    const std::vector<PlayedAction>& Played() const { return played_; }
    bool Replayable() const { return replayable_; }
    // The board is full: raised when a batch fills it, the outcome the game manager ends the game on.
    engine::CallbackList<> OnBoardFull;
    // A merge has been found and paid its coins (GameData::CoinsUp): where they float from.
    engine::CallbackList<engine::Vec3> OnMergeCoins;

    HexagonController* PasteFromPool();
    // Every cell goes back through here: it stops animating, hides and waits in the pool.
    static void PasteToPool(HexagonController* cell);
    // A cleared cell has popped out.
    void CellLeft(HexagonController* cell) override;
    void TransparentBackCell(int i, int j, int aState);
    HexagonController* SetUpNextCell(int xPos);
    void SpawnCells() override;
    engine::Routine SpawningCells();
    bool CheckIfGameOver() const override { return board_.Full(); }

    // Moving: the move routine, the path search, the travel and the blocked-path indication.
    engine::Routine ChangePos(int iFrom, int jFrom, int iTo, int jTo);
    BoardPath FindShortcut(int iStart, int jStart, int iTarget, int jTarget) const;
    engine::Routine MovingCell(engine::SceneObject* tran, BoardPath way, HexagonController* cell);
    engine::Routine BlockedWay(ButtonController* cellTo, HexagonController* cellFrom);
    void DrawLockedLine(ButtonController* cellTo, HexagonController* cellFrom);

    // The player's selection, held by the board, and its look: the ring on the selected cell and a
    // mark on every slot its move can end on. Refreshed whenever cells come or go; a selection whose
    // cell has gone clears.
    void Select(int i, int j) override;
    void ClearSelection() override;
    void RefreshSelection();
    const std::optional<Coords>& Selected() const override { return selected_; }
    const std::vector<int32_t>& CellValues() const override { return values; }

    // Merging: the check after a cell arrives (the model's next link of the chain), the group's
    // tree, its start and its end.
    engine::Routine CombiningCells(int i, int j);
    void CombiningAnim(int iCentral, int jCentral);
    void LinkCells(HexagonController* current);
    void OnMergeAnimationFinished();
    // Counts from valueFrom to valueTo over animTime, once a frame. Each frame's step is added to
    // the current value (read through current), so a change made meanwhile by anyone else is kept.
    engine::Routine NumberAnim(int32_t valueFrom, int32_t valueTo, float animTime, std::function<int32_t()> current,
                               std::function<void(int32_t)> onValueChanged);
    // Floats "+gain" up from a point beside the merged group, if a text of the pool is free.
    void ShowScoreGain(int32_t gain, engine::Vec3 at);
    // Hands over at once what the count-ups under way still owe, and ends them.
    void FinishCountUps() override;

    // The hammer: removes count cells at random, never the last one, then unlocks the board 0.2 s later.
    void ClearCell(int32_t count) override;
    void UnlockField();
    // Runs action now on a still board, else once the board is still (no travel, batch or merge):
    // a routine of the board's game, so it ends unrun when the game is brought to rest.
    void WhenStill(std::function<void()> action) override;
    void CallOnBoard(float seconds, std::string name, std::function<void()> action) override;
    bool IsStill() const { return !isMoving_ && !isSpawning_ && !isCombining_; }

    // Restores the board, the queue and the game's generator from an undo snapshot taken at the
    // start of a move, so the undone move's batch is drawn again the same.
    void UndoField(const BoardState& before, const SplitMixDraws& drawsBefore);
    // The player's undo: the move taken back (UndoField), and the undo kept with the game's actions.
    void TakeBack(const BoardState& before, const SplitMixDraws& drawsBefore) override;

    // Everything that runs on the board belongs to its game and ends here, all at once: the travel,
    // the pause before a batch, the batch, a merge with its flights (its result is taken), the
    // count-ups (paid in full), explosions, the blocked-path indication, pop-ins and pop-outs, the
    // selection and the board's delayed calls (game over's "Lose" among them). The cells stay where
    // the board holds them, at rest, and isMoving, isSpawning and isCombining are clear. Leaving,
    // restarting and the second chance start with it; OnRest is raised as it begins.
    void BringToRest();

    // Start, continuation and the end of a game.
    void InNewGame() override;
    void InGameContinue(const std::string& key) override;
    void SecondChance() override;
    // Returns every slot and cell to the pools.
    void Exit() override;
    void ResetCells() override;
    // Copies the board as it would be at rest into the record: a merge under way counts with its
    // result, count-ups are paid in full, and during a batch the queue holds the cells still to
    // arrive, marked so that the batch ends when the game resumes.
    void SaveGameProgress(const std::string& key) override;

    // The first game: only the move from (iFrom, jFrom) to (iTo, jTo) reacts until its merge ends.
    void Tutorial(int iFrom, int jFrom, int iTo, int jTo) override;

    // Draws a fresh queue from the spawn range and shows it.
    void GenerateNextQueue();

    void OnCreate() override;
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
    void ShowQueue();
    void PutCell(HexagonController* cell, int i, int j);
    // A view for a cell the model holds at c.
    void ShowCell(Coords c);
    void PassedTutorial();
    void SetBoardInteractable(bool interactable);
    void ReturnQueues();
    void ClearCells();
    void StartAfresh();
    static int32_t NewSeed();
    void ResumeDraws(const SaveProgress& record);
    void KeepBestReplay() const;
    Statistics* GameStatistics() const;
    void CountFigure(void (Statistics::*figure)(const std::string&)) const;
    void CountEnd();
    void RestoreRecord(const SaveProgress& record);
    void ClearForSecondChance(Coords c, const engine::Prefab& effect);
    // The cell pops out and goes back to the pool; its slot is free at once.
    void ClearCellAt(Coords c);
    engine::Routine WaitUntilStill(std::function<void()> action);
    void PlaceSpawnedCell(HexagonController* cell, int i, int j);
    void UpdateBonusTips();
    bool MergeUnderWay() const { return merging_.has_value(); }
    int32_t EndMerge();
    void ExplodeGroup();
    void CoverField(engine::SceneObject& effect) const;
    void HideBlockedWay();
    void RestCell(HexagonController* cell, int i, int j);

    std::vector<HexagonController*> cellsToSpawn_;
    std::deque<HexagonController*> nextCells_;
    Grid<HexagonController*> cells_;
    Grid<ButtonController*> backField_;
    bool isMoving_ = false;
    bool isCombining_ = false;
    bool isSpawning_ = false;
    std::vector<HexagonController*> sameCells_;  // the group of the merge under way, the arrived cell first
    float currentTime_ = 0;                      // the travel's time into its step
    engine::RoutineHandle blockedWayRoutine_;    // the blocked-path indication showing now, if any
    std::vector<HexagonController*> cellsLeaving_;  // cleared cells popping out, back to the pool after it
    BoardRules rules_;
    BoardState board_;
    SplitMixDraws draws_{1};
    std::vector<PlayedAction> played_;
    bool replayable_ = false;
    bool ended_ = false;  // this game has filled its board before: it is counted as played
    std::optional<MergeStep> merging_;  // the model's merge the views are playing
    std::vector<CountUp*> countUps_;
    std::optional<Coords> selected_;  // the selected cell's position, none when nothing is selected
};

}  // namespace tessellon
