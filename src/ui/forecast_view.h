#pragma once
// The forecast of a move: while a cell is selected, the slot under the keyboard's cursor or the
// pointer, if the cell can reach it, shows what moving there would do: the cells that would merge
// outlined and the value they make, or nothing when the move merges nothing. Worked out on the
// board as the rules see it, only when the selection, the slot or the board changes.
#include <optional>
#include <vector>

#include "rules/coords.h"
#include "engine/component.h"
#include "rules/board_state.h"

namespace tessellon::engine {
class SceneObject;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

class GameController;
class KeyboardController;

class ForecastView : public engine::Component {
public:
    GameController* board = nullptr;
    const KeyboardController* keys = nullptr;
    std::vector<engine::SceneObject*> outlines;  // a fixed pool: a larger group shows its first ones
    engine::SceneObject* made = nullptr;         // the value the merge makes, over the slot
    engine::Text* madeText = nullptr;

    // The slot forecast, none while nothing shows.
    const std::optional<Coords>& Shown() const { return shown_; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    std::optional<Coords> PointedSlot() const;
    void Show(const BoardState& board, Coords from, Coords to);
    void Hide();

    struct Asked {
        Coords from, to;
        BoardState board;
        friend bool operator==(const Asked&, const Asked&) = default;
    };
    std::optional<Asked> asked_;
    std::optional<Coords> shown_;
};

}  // namespace tessellon
