/*
 * Packs a player's action into one integer and unpacks it again, with small codes for the actions
 * that have no coordinates.
 */
#include "rules/played_action.h"

namespace tessellon {
namespace {

constexpr int32_t kFirstMoveCode = 16;

}  // namespace

int32_t PlayedAction::Code() const {
    switch (kind) {
        case Kind::Undo: return 1;
        case Kind::Hammer: return 2;
        case Kind::Continue: return 3;
        case Kind::Move: break;
    }
    // Each coordinate takes four bits: (1, 2) to (3, 4) is 0x1234 = 4660, plus 16 gives 4676.
    return kFirstMoveCode + (((from.i * 16 + from.j) * 16 + to.i) * 16 + to.j);
}

std::optional<PlayedAction> PlayedAction::FromCode(int32_t code) {
    switch (code) {
        case 1: return Of(Kind::Undo);
        case 2: return Of(Kind::Hammer);
        case 3: return Of(Kind::Continue);
        default: break;
    }
    const int32_t move = code - kFirstMoveCode;
    // Codes 0 and 4 to 15 come out negative here and stand for no action.
    if (move < 0 || move >= 16 * 16 * 16 * 16) return std::nullopt;
    return MoveOf({move >> 12, (move >> 8) & 15}, {(move >> 4) & 15, move & 15});
}

}  // namespace tessellon
