/*
 * Plays a run of games to their ends and adds them up, in two ways. Run drives the live scene
 * through a ScriptDriver: it settles the scene, reads the state and board, asks the policy for a
 * move and taps its two cells, until the state is GAME_OVER. RunFast plays BoardState directly,
 * with no scene. Both pass each finished game to CountGame and close with PrintSummary, unless the
 * field cannot be set up, which returns a failed total at once.
 */
#include "scene/autoplay.h"

#include <algorithm>
#include <ostream>

#include "board/board_invariants.h"
#include "board/board_snapshot.h"
#include "board/engine_draws.h"
#include "board/game_controller.h"
#include "board/generate_field.h"
#include "engine/game_time.h"
#include "engine/runtime.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "scene/field_catalog.h"
#include "scene/script_driver.h"
#include "solver/random_policy.h"

namespace tessellon {
namespace {

// A game that never reaches its end is given up as failed after this many frames, so a batch
// cannot hang on it.
constexpr long long kMaxFramesPerGame = 2'000'000;

void CountGame(Autoplay::Totals& totals, std::ostream& out, long long moves, int score, int highest, long long frames) {
    totals.games += 1;
    out << "game " << totals.games << ": moves " << moves << ", score " << score << ", highest " << highest
        << ", frames " << frames << std::endl;
    totals.moves += moves;
    totals.score += score;
    totals.bestScore = std::max(totals.bestScore, score);
    totals.highestValue = std::max(totals.highestValue, highest);
    totals.frames += frames;
}

void PrintSummary(const Autoplay::Totals& totals, std::ostream& out, const std::string& shape) {
    out << "summary: " << totals.games << " games on " << shape << ", moves " << totals.moves << ", mean score "
        << (totals.games ? totals.score / totals.games : 0) << ", best score " << totals.bestScore << ", highest value "
        << totals.highestValue << ", frames " << totals.frames << (totals.failed ? ", FAILED" : "") << std::endl;
}

std::string Tap(ScriptDriver& driver, Coords c) {
    return driver.Execute("tap " + std::to_string(c.i) + " " + std::to_string(c.j)).value_or("");
}

}  // namespace

bool Autoplay::PickMove(const GameController& board, Move& move) {
    EngineDraws draws;
    const std::optional<BoardMove> picked = RandomPolicy().Choose(BoardSnapshot::Of(board), draws);
    // move is left untouched when there is nothing to pick.
    if (picked) move = *picked;
    return picked.has_value();
}

Autoplay::Totals Autoplay::Run(engine::Runtime& runtime, int games, const std::string& shape, std::ostream& out,
                               bool checkInvariants, Policy& policy) {
    Totals totals;
    EngineDraws draws;
    ScriptDriver driver(runtime);
    if (auto error = driver.Execute("field " + shape)) {
        out << "autoplay: " << *error << "\n";
        totals.failed = true;
        return totals;
    }
    for (int game = 1; game <= games && !totals.failed; ++game) {
        const long long startFrame = engine::GameTime::frameCount();
        long long moves = 0;
        int highest = 0;
        while (!driver.quit()) {
            driver.Settle();
            const GameController& board = *GameController::instance;
            const State state = GameManager::instance->stateMachine.CurrentState();
            // Taken before the GAME_OVER check, so the final board counts towards the highest
            // value too.
            highest = std::max(highest, BoardSnapshot::Of(board).HighestValue());
            if (state == State::GAME_OVER) break;
            if (engine::GameTime::frameCount() - startFrame > kMaxFramesPerGame) {
                out << "autoplay: game " << game << " did not end\n";
                totals.failed = true;
                break;
            }
            // Checked on the settled board before the next move, so the number printed is that of
            // the moves already made.
            if (std::string broken = checkInvariants ? BoardInvariants::Check(board) : ""; !broken.empty()) {
                out << "autoplay: game " << game << ", move " << moves << ": " << broken << "\n";
                totals.failed = true;
                break;
            }
            // The tutorial gets this fixed move, from (1, 1) to (1, 4); the policy is asked only
            // outside it.
            Move move{{1, 1}, {1, 4}};
            if (state != State::TUTORIAL) {
                const std::optional<BoardMove> picked = policy.Choose(BoardSnapshot::Of(board), draws);
                if (!picked) {
                    driver.Execute("wait 0.1");  // the board is full: the lose trigger is due
                    continue;
                }
                move = *picked;
            }
            Tap(driver, move.from);
            Tap(driver, move.to);
            ++moves;
        }
        // A failed or interrupted game leaves before CountGame, so its moves and score stay out of
        // the totals.
        if (totals.failed || driver.quit()) break;
        const int score = GameManager::instance ? static_cast<int>(GameData::Score()) : 0;
        CountGame(totals, out, moves, score, highest, engine::GameTime::frameCount() - startFrame);
        // The last game is not restarted, which leaves the scene on its game-over screen.
        if (game < games) driver.Execute("click Restart");
    }
    PrintSummary(totals, out, shape);
    return totals;
}

Autoplay::Totals Autoplay::RunFast(int games, const std::string& shape, std::ostream& out, Policy& policy) {
    Totals totals;
    const Field catalog = FieldCatalog::Load();
    const FieldType* field = FieldCatalog::Find(catalog, shape);
    if (!field) {
        out << "autoplay: no field " << shape << "\n";
        totals.failed = true;
        return totals;
    }
    const Grid<int> layout = GenerateField::ParseLayout(field->field, shape);
    const BoardRules rules;
    EngineDraws draws;
    for (int game = 1; game <= games; ++game) {
        BoardState board(layout, field->cellsToSpawn, rules);
        board.DrawQueue(draws);
        board.PlaceBatch(draws);
        long long moves = 0;
        int highest = board.HighestValue();
        while (!board.Full()) {
            const std::optional<BoardMove> move = policy.Choose(board, draws);
            // A policy may find no move while slots are still free; the game then counts as ended,
            // as the loop would otherwise never finish.
            if (!move) break;
            board.Move(move->from, move->to, draws);
            highest = std::max(highest, board.HighestValue());
            ++moves;
        }
        CountGame(totals, out, moves, board.Score(), highest, 0);
    }
    PrintSummary(totals, out, shape);
    return totals;
}

}  // namespace tessellon
