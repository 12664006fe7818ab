#pragma once
// One thing the player did to a game's board, in the order played: a move, an undo, a hammer strike
// or a continuation after a full board. A game's list of them, with its seed, replays it exactly.
#include <cstdint>
#include <optional>

#include "rules/coords.h"

namespace tessellon {

struct PlayedAction {
    enum class Kind : uint8_t { Move, Undo, Hammer, Continue };
    Kind kind = Kind::Move;
    Coords from, to;  // a move's cell and target

    static PlayedAction MoveOf(Coords from, Coords to) { return {Kind::Move, from, to}; }
    static PlayedAction Of(Kind kind) { return {kind, {}, {}}; }

    // As one number of a saved record, never below 0: 1 undo, 2 hammer, 3 continuation, a move
    // 16 + the four coordinates as hexadecimal digits (every board is smaller than 16 x 16).
    int32_t Code() const;
    static std::optional<PlayedAction> FromCode(int32_t code);

    friend bool operator==(const PlayedAction&, const PlayedAction&) = default;
};

}  // namespace tessellon
