#pragma once
// Lays the game screen out for the window it is in. The canvas has the window's shape (Scene's canvas
// size): in a window wider than tall the counters and buttons stand in a column beside the board; in
// one taller than wide the counters sit above the board and the bonuses below it, unless the window
// is wide enough for the column to leave the board more room. Either way the board is scaled to
// fill the room that is left. `Arrange` is the pure rule; the component applies
// it whenever the canvas or the field changes.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "flow/field_type.h"

namespace tessellon::engine {
class SceneObject;
}

namespace tessellon {

class GameManager;
class UITweenRectPosition;

// A rectangle of the canvas (units, y up).
struct Box {
    engine::Vec2 min, max;
    static Box Around(engine::Vec2 centre, engine::Vec2 size) {
        return {{centre.x - size.x / 2, centre.y - size.y / 2}, {centre.x + size.x / 2, centre.y + size.y / 2}};
    }
    engine::Vec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    engine::Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
    bool Contains(const Box& o) const {
        return o.min.x >= min.x && o.max.x <= max.x && o.min.y >= min.y && o.max.y <= max.y;
    }
};

// Where everything of the game screen goes, in canvas units around the canvas's centre.
struct GameScreenPlaces {
    bool landscape = false;  // the column beside the board
    engine::Vec2 boardCentre;
    float boardScale = 1;  // over the field's own scale
    Box board;             // the board's outer rectangle on the canvas
    engine::Vec2 score, coins, pause, queue, hint, undo, hammer, bonusTip, bonusGlow;
    engine::Vec2 bonusGlowSize;
};

class ScreenLayout : public engine::Component {
public:
    // The space the window's bottom edge keeps for a banner.
    static constexpr float bannerRoom = 56;
    // The column beside the board in a window wider than tall.
    static constexpr float columnWidth = 280;

    // The places for a canvas of that size and a board of that outer size (at the field's own scale).
    static GameScreenPlaces Arrange(engine::Vec2 canvas, engine::Vec2 board);
    // The places applied last.
    const GameScreenPlaces& Places() const { return places_; }
    // What stands around the board there, each with its size: score, coins, pause, the queue with
    // its caption, hint, undo, hammer.
    static std::vector<Box> Pieces(const GameScreenPlaces& places);
    std::vector<Box> Pieces() const { return Pieces(places_); }
    // The canvas's rectangle.
    static Box Canvas();
    // Where the banner goes along the window's bottom edge.
    static Box BannerRoom();

    // Designer values: what it moves, and the outer size of a field's board at the field's scale.
    std::function<engine::Vec2(const FieldType&)> boardSize;
    const GameManager* manager = nullptr;  // the board is laid out for the field it has chosen
    engine::SceneObject* boardArea = nullptr;   // parent of the board's holders
    engine::SceneObject* queueHolder = nullptr;  // the queue's cells, inside the board's holders
    engine::SceneObject* scoreBlock = nullptr;
    engine::SceneObject* coins = nullptr;
    engine::SceneObject* pause = nullptr;
    engine::SceneObject* queuePanel = nullptr;  // the block of the queue's panel and its caption
    engine::SceneObject* hint = nullptr;
    engine::SceneObject* undo = nullptr;
    engine::SceneObject* hammer = nullptr;
    engine::SceneObject* bonusTip = nullptr;
    engine::SceneObject* bonusGlow = nullptr;
    UITweenRectPosition* combo = nullptr;
    UITweenRectPosition* windows = nullptr;  // the windows' panel: it waits below the canvas

    void OnStart() override;
    void OnUpdate() override;

private:
    void Apply();

    GameScreenPlaces places_;
    engine::Vec2 appliedCanvas_{};
    engine::Vec3 appliedFieldScale_{};
    Shape appliedShape_ = Shape::enumLength;
};

}  // namespace tessellon
