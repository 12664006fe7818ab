#pragma once
// Watching a replay: its game dealt on its field from its seed, and each of its actions made through
// the game's own calls (a move travels, merges and brings its batch as a player's does) once the
// board is at rest. Space pauses and goes on; N, while paused, makes one action. The board takes
// no taps meanwhile. At the end the game's score and board are compared with the recorded ones; an
// action the game refuses ends the watching there, with the replay's line.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "rules/replay.h"

namespace tessellon {

class GameController;

class ReplayPlayer : public engine::Component {
public:
    // How long the cell about to move shows its ring before it travels, at the player's pace.
    static constexpr float selectionSeconds = 0.4f;

    // Opens the replay's field and starts playing it; false (and nothing opened) when the game has
    // no such field.
    bool Watch(Replay replay);
    void Pause(bool paused);
    // While paused: the next action, alone.
    void Step();
    bool Paused() const { return paused_; }
    size_t ActionsMade() const { return next_; }
    // Once the watching has ended: whether the game reached the recorded end, and what was said.
    bool Ended() const { return verdict_.has_value(); }
    bool Reached() const { return reached_; }
    const std::string& Verdict() const { return *verdict_; }

    void OnUpdate() override;

private:
    bool MayGoOn() const;
    engine::Routine Playing();
    engine::Routine MakeNext(GameController& board);
    void End(const std::optional<Replay::Fault>& fault);

    Replay replay_;
    size_t next_ = 0;      // the next action to make
    bool paused_ = false;
    bool stepping_ = false;  // one action asked for while paused
    bool watching_ = false;
    bool reached_ = false;
    std::optional<std::string> verdict_;
    engine::RoutineHandle playing_;
};

}  // namespace tessellon
