#include "ui/screen_layout.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "flow/game_manager.h"
#include "presentation/ui_tween_rect_position.h"

namespace tessellon {
namespace {
using engine::Vec2;

constexpr float margin = 30;
// Half the heights of the rows around the board: the queue's panel and a bonus button.
constexpr float queueHalf = 46, bonusHalf = 50;
// The windows' panel waits this far below the canvas's bottom edge (the tallest window is 900 high).
constexpr float windowsBelow = 760;

// Fits the board into the area and puts its centre there.
void FitBoard(GameScreenPlaces& p, Vec2 board, const Box& area, float centreX) {
    p.boardScale = std::min(area.size().x / std::max(board.x, 1.f), area.size().y / std::max(board.y, 1.f));
    p.boardCentre = {centreX, area.centre().y};
    p.board = Box::Around(p.boardCentre, {board.x * p.boardScale, board.y * p.boardScale});
}

// Counters along the top, the queue under them, the bonuses along the bottom, the board between.
GameScreenPlaces Portrait(Vec2 canvas, Vec2 board) {
    GameScreenPlaces p;
    const float top = canvas.y / 2, bottom = -canvas.y / 2, half = canvas.x / 2;
    p.score = {0, top - 92};
    p.coins = {-half + 120, top - 74};
    p.pause = {half - 70, top - 74};
    p.queue = {0, top - 310};
    p.hint = {255, top - 310};
    p.undo = {-140, bottom + ScreenLayout::bannerRoom + 54};
    p.hammer = {140, p.undo.y};
    p.bonusTip = {0, p.undo.y + 120};
    p.bonusGlow = {0, p.undo.y};
    p.bonusGlowSize = {640, 200};
    const Box area{{-half + margin, p.undo.y + bonusHalf + 14}, {half - margin, p.queue.y - queueHalf - 14}};
    FitBoard(p, board, area, 0);
    return p;
}

// The board on the left, as large as the height allows, and a column of counters and buttons right
// beside it; the two together are centred in the window.
GameScreenPlaces Landscape(Vec2 canvas, Vec2 board) {
    GameScreenPlaces p;
    p.landscape = true;
    const float top = canvas.y / 2, bottom = -canvas.y / 2, half = canvas.x / 2;
    const float column = ScreenLayout::columnWidth;
    // The board's outer rectangle has half a slot of room around its cells already.
    constexpr float edge = 20, gap = 10;
    const Box area{{-half + edge, bottom + ScreenLayout::bannerRoom + edge}, {half - edge - gap - column, top - edge}};
    FitBoard(p, board, area, 0);
    const float boardWidth = p.board.size().x;
    const float left = -(boardWidth + gap + column) / 2;
    p.boardCentre.x = left + boardWidth / 2;
    p.board = Box::Around(p.boardCentre, p.board.size());
    const float x = left + boardWidth + gap + column / 2;
    p.coins = {x - 44, top - 80};
    p.pause = {x + 104, top - 80};
    p.score = {x, top - 270};
    p.queue = {x, top - 490};
    p.hint = {x, top - 610};
    p.undo = {x, top - 790};
    p.hammer = {x, top - 910};
    p.bonusGlow = {x, top - 850};
    p.bonusGlowSize = {column + 60, 320};
    p.bonusTip = {std::min(x, half - 290), top - 1040};
    return p;
}

}  // namespace

// A window wider than tall always has the column; a square-ish one has it when that makes the
// board larger (a tall board in a window about as wide as tall).
GameScreenPlaces ScreenLayout::Arrange(Vec2 canvas, Vec2 board) {
    const GameScreenPlaces beside = Landscape(canvas, board);
    if (canvas.x > canvas.y) return beside;
    const GameScreenPlaces column = Portrait(canvas, board);
    return beside.boardScale > column.boardScale ? beside : column;
}

std::vector<Box> ScreenLayout::Pieces(const GameScreenPlaces& p) {
    return {Box::Around({p.score.x, p.score.y - 6}, {220, 130}), Box::Around(p.coins, {200, 64}),
            Box::Around(p.pause, {84, 84}),  Box::Around({p.queue.x, p.queue.y + 21}, {240, 134}),
            Box::Around(p.hint, {150, 84}),  Box::Around(p.undo, {250, 100}),
            Box::Around(p.hammer, {250, 100})};
}

Box ScreenLayout::Canvas() { return Box::Around({0, 0}, engine::Scene::CanvasSize()); }

Box ScreenLayout::BannerRoom() {
    const Vec2 canvas = engine::Scene::CanvasSize();
    return {{-canvas.x / 2, -canvas.y / 2}, {canvas.x / 2, -canvas.y / 2 + bannerRoom}};
}

void ScreenLayout::OnStart() { Apply(); }

void ScreenLayout::OnUpdate() {
    const Vec2 canvas = engine::Scene::CanvasSize();
    const FieldType* field = manager ? &manager->currentField : nullptr;
    const bool fieldChanged = field && (field->shape != appliedShape_ || field->scale.x != appliedFieldScale_.x);
    if (canvas.x != appliedCanvas_.x || canvas.y != appliedCanvas_.y || fieldChanged) Apply();
}

void ScreenLayout::Apply() {
    appliedCanvas_ = engine::Scene::CanvasSize();
    const FieldType* field = manager ? &manager->currentField : nullptr;
    Vec2 board{660, 480};
    float fieldScale = 1;
    if (field) {
        appliedShape_ = field->shape;
        appliedFieldScale_ = field->scale;
        fieldScale = field->scale.x;
        if (boardSize && !field->field.empty()) board = boardSize(*field);
    }
    places_ = Arrange(appliedCanvas_, board);
    const GameScreenPlaces& p = places_;
    if (boardArea) {
        boardArea->SetAnchoredPosition(p.boardCentre);
        boardArea->SetLocalScale({p.boardScale, p.boardScale, 1});
    }
    // The queue keeps the field's own scale and stands on its panel, wherever the board is.
    if (queueHolder && fieldScale > 0) {
        const float inside = p.boardScale * fieldScale;
        queueHolder->SetAnchoredPosition({(p.queue.x - p.boardCentre.x) / inside, (p.queue.y - p.boardCentre.y) / inside});
        queueHolder->SetLocalScale({1 / p.boardScale, 1 / p.boardScale, 1});
    }
    const std::pair<engine::SceneObject*, Vec2> moved[] = {
        {scoreBlock, p.score}, {coins, p.coins},   {pause, p.pause},       {queuePanel, p.queue}, {hint, p.hint},
        {undo, p.undo},        {hammer, p.hammer}, {bonusTip, p.bonusTip}, {bonusGlow, p.bonusGlow}};
    for (const auto& [object, at] : moved)
        if (object) object->SetAnchoredPosition(at);
    if (bonusGlow) bonusGlow->SetSizeDelta(p.bonusGlowSize);
    if (combo) {
        combo->from = {p.boardCentre.x, p.boardCentre.y + 305, 0};
        combo->to = {p.boardCentre.x, p.boardCentre.y + 365, 0};
    }
    if (windows) {
        const float below = -(appliedCanvas_.y / 2 + windowsBelow);
        engine::SceneObject& panel = windows->gameObject();
        const bool waiting = panel.anchoredPosition().y == windows->from.y;
        windows->from = {0, below, 0};
        if (waiting) panel.SetAnchoredPosition({0, below});
    }
}

}  // namespace tessellon
