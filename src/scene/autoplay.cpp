#include "scene/autoplay.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "board/board_invariants.h"
#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/game_time.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "presentation/hexagon_controller.h"
#include "scene/script_driver.h"

namespace tessellon {
namespace {

constexpr long long kMaxFramesPerGame = 2'000'000;

int HighestValue(const GameController& board) {
    int highest = 0;
    for (int i = 0; i < board.width; ++i)
        for (int j = 0; j < board.height; ++j)
            if (board.cells(i, j)) highest = std::max(highest, board.cells(i, j)->CellValue());
    return highest;
}

std::string Tap(ScriptDriver& driver, Coords c) {
    return driver.Execute("tap " + std::to_string(c.i) + " " + std::to_string(c.j)).value_or("");
}

}  // namespace

// While the board is not full a move exists: any empty slot next to a cell is reachable by it.
bool Autoplay::PickMove(const GameController& board, Move& move) {
    std::vector<Coords> cells, empty;
    for (int i = 0; i < board.width; ++i)
        for (int j = 0; j < board.height; ++j) {
            if (!board.backField(i, j)) continue;
            (board.cells(i, j) ? cells : empty).push_back({i, j});
        }
    if (cells.empty() || empty.empty()) return false;
    for (int tries = 0; tries < 64; ++tries) {
        const Coords from = cells[engine::Random::Range(0, static_cast<int>(cells.size()))];
        const Coords to = empty[engine::Random::Range(0, static_cast<int>(empty.size()))];
        if (!board.FindShortcut(from.i, from.j, to.i, to.j).empty()) {
            move = {from, to};
            return true;
        }
    }
    for (const Coords& from : cells)
        for (const Coords& to : empty)
            if (!board.FindShortcut(from.i, from.j, to.i, to.j).empty()) {
                move = {from, to};
                return true;
            }
    return false;
}

Autoplay::Totals Autoplay::Run(engine::Runtime& runtime, int games, const std::string& shape, std::ostream& out,
                               bool checkInvariants) {
    Totals totals;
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
            highest = std::max(highest, HighestValue(board));
            if (state == State::GAME_OVER) break;
            if (engine::GameTime::frameCount() - startFrame > kMaxFramesPerGame) {
                out << "autoplay: game " << game << " did not end\n";
                totals.failed = true;
                break;
            }
            if (std::string broken = checkInvariants ? BoardInvariants::Check(board) : ""; !broken.empty()) {
                out << "autoplay: game " << game << ", move " << moves << ": " << broken << "\n";
                totals.failed = true;
                break;
            }
            Move move;
            if (state == State::TUTORIAL) move = {{1, 1}, {1, 4}};
            else if (!PickMove(board, move)) {
                driver.Execute("wait 0.1");  // the board is full: the lose trigger is due
                continue;
            }
            Tap(driver, move.from);
            Tap(driver, move.to);
            ++moves;
        }
        if (totals.failed || driver.quit()) break;
        const long long frames = engine::GameTime::frameCount() - startFrame;
        const int score = GameManager::instance ? static_cast<int>(GameData::Score()) : 0;
        out << "game " << game << ": moves " << moves << ", score " << score << ", highest " << highest << ", frames "
            << frames << std::endl;
        totals.games += 1;
        totals.moves += moves;
        totals.score += score;
        totals.bestScore = std::max(totals.bestScore, score);
        totals.highestValue = std::max(totals.highestValue, highest);
        totals.frames += frames;
        if (game < games) driver.Execute("click Restart");
    }
    out << "summary: " << totals.games << " games on " << shape << ", moves " << totals.moves << ", mean score "
        << (totals.games ? totals.score / totals.games : 0) << ", best score " << totals.bestScore << ", highest value "
        << totals.highestValue << ", frames " << totals.frames << (totals.failed ? ", FAILED" : "") << std::endl;
    return totals;
}

}  // namespace tessellon
