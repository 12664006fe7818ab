/*
 * Runs a group merge over a tree of cells joined by prevCells and mergeToCell. InitMerge walks
 * from the root down to the leaves, where it starts Merge; each finished flight then calls Merge
 * on the cell it reached, so control climbs back to the root. OnStart must have run before a
 * merge, since the flights use the tween found there.
 */
#include "presentation/cell_merge_animation.h"

#include <string>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "presentation/hexagon_controller.h"
#include "presentation/pace.h"
#include "presentation/ui_tween_rect_position.h"

namespace tessellon {
namespace {

void CollectImages(engine::SceneObject& o, std::vector<engine::Image*>& images) {
    for (auto& c : o.components())
        if (auto* image = dynamic_cast<engine::Image*>(c.get())) images.push_back(image);
    for (auto& child : o.children()) CollectImages(*child, images);
}

// The direction towards the target for a step (dx, dy) between neighbours; false for any other pair.
bool DirectionOf(int dx, int dy, MergeDirection& direction) {
    struct Entry {
        int dx, dy;
        MergeDirection direction;
    };
    static constexpr Entry table[] = {
        {-1, 1, MergeDirection::TOP_LEFT},    {1, 1, MergeDirection::TOP_RIGHT},
        {1, 0, MergeDirection::LEFT},         {-1, 0, MergeDirection::RIGHT},
        {-1, -1, MergeDirection::BOTTOM_LEFT}, {1, -1, MergeDirection::BOTTOM_RIGHT},
    };
    for (const Entry& e : table)
        if (e.dx == dx && e.dy == dy) {
            direction = e.direction;
            return true;
        }
    return false;
}

}  // namespace

void CellMergeAnimation::OnStart() {
    _trailImage = trail ? trail->GetComponent<engine::Image>() : nullptr;
    // Emptied first, so a repeated start does not list the same images twice.
    _smoothImages.clear();
    if (smooth) CollectImages(*smooth, _smoothImages);
    _rectTransform = &gameObject();
    _tweenPos = gameObject().GetComponent<UITweenRectPosition>();
    if (FX) FX->SetActive(false);
}

void CellMergeAnimation::OnEnable() { ShowWhole(); }

// A pooled cell that flew before looks normal again, without a sparkle left over.
void CellMergeAnimation::ShowWhole() {
    if (main) main->SetEnabled(true);
    if (text) text->SetEnabled(true);
    if (pattern) pattern->SetEnabled(true);
    if (particles) particles->gameObject().SetActive(false);
}

void CellMergeAnimation::StopMerge() {
    // The name must match the one Merge gives the delayed call; left pending, it could hide smooth
    // in the middle of the cell's next merge.
    CancelCall("DisableSmooth");
    if (_tweenPos && _tweenPos->isPlaying()) _tweenPos->Stop();
    if (_tweenPos) _tweenPos->OnFinished.Clear();
    OnMergeFinished.Clear();
    prevCells.clear();
    mergeToCell = nullptr;
    tails = 0;
    for (engine::SceneObject* effect : {FX, smooth, trail})
        if (effect) effect->SetActive(false);
    ShowWhole();
}

void CellMergeAnimation::InitMerge() {
    Link();
    if (prevCells.empty()) {
        Merge();
        return;
    }
    // The list is copied: a child that flies at once clears this cell's list when it arrives last.
    std::vector<CellMergeAnimation*> children = prevCells;
    for (CellMergeAnimation* child : children) child->InitMerge();
}

void CellMergeAnimation::TintEffects() {
    const engine::Color c = main->color();
    if (_trailImage) _trailImage->SetColor(c);
    if (particles) particles->SetStartColor(c);
    for (engine::Image* image : _smoothImages) image->SetColor(c);
}

void CellMergeAnimation::Link() {
    // Counted before the children start, since a leaf among them may arrive at once.
    tails = static_cast<int32_t>(prevCells.size());
    TintEffects();
    text->SetEnabled(false);
    if (!mergeToCell) return;
    const int i = cellController->i, j = cellController->j;
    const int p = mergeToCell->cellController->i, q = mergeToCell->cellController->j;
    const int dy = q - j;
    // With i unchanged, the sideways step follows from whether q is odd: from (2, 3) to (2, 4) dx
    // is 1 and dy 1, so TOP_RIGHT and 0 degrees; from (2, 4) to (2, 5) dx is -1, so TOP_LEFT and
    // 60 degrees.
    const int dx = p != i ? p - i : ((q == j || q % 2 != 0) ? -1 : 1);
    // A pair that is not adjacent is only logged: the direction from before stays and still turns
    // the effect.
    if (!DirectionOf(dx, dy, _mergeDirection))
        engine::Log::Error("direction is undefined: (" + std::to_string(dx) + "; " + std::to_string(dy) + ")");
    if (FX) {
        FX->SetLocalEulerAngles({0, 0, 60.f * static_cast<float>(_mergeDirection)});
        FX->SetActive(true);
    }
    if (smooth) smooth->SetActive(true);
    if (trail) trail->SetActive(false);
}

void CellMergeAnimation::Merge() {
    // Only the last arrival goes on: with three children tails runs 3, 2, 1 and the third call
    // passes. A leaf has 0 and passes at once.
    if (tails >= 2) {
        tails -= 1;
        return;
    }
    // The root does not fly; it only gets back the number that Link hid.
    if (!mergeToCell) {
        text->SetEnabled(true);
        OnMergeEnd();
        return;
    }
    const engine::Vec2 here = _rectTransform->anchoredPosition();
    const engine::Vec2 there = mergeToCell->gameObject().anchoredPosition();
    _tweenPos->from = {here.x, here.y, 0};
    _tweenPos->to = {there.x, there.y, 0};
    main->SetEnabled(false);
    if (pattern) pattern->SetEnabled(false);
    if (particles) particles->gameObject().SetActive(true);
    if (trail) trail->SetActive(true);
    // A quarter of the way into the flight: a designed 0.4 s at the fast pace gives 0.4 * 0.25 *
    // 0.5 = 0.05 s.
    CallLater(Pace::Seconds(_tweenPos->duration * 0.25f), "DisableSmooth", [this] { DisableSmooth(); });
    _tweenPos->OnFinished.Add(this, &CellMergeAnimation::OnMergeEnd);
    _tweenPos->PlayForward(false);
}

void CellMergeAnimation::OnMergeEnd() {
    prevCells.clear();
    if (FX) FX->SetActive(false);
    if (mergeToCell) {
        // The target may end its own merge inside this call, so on the last arrival the root's
        // listeners run before this cell's.
        mergeToCell->Merge();
        mergeToCell = nullptr;
    }
    if (!OnMergeFinished.Empty()) {
        OnMergeFinished.Invoke();
        OnMergeFinished.Clear();
    } else {
        main->SetColor({1, 0, 0, 1});
    }
}

void CellMergeAnimation::DisableSmooth() {
    if (smooth) smooth->SetActive(false);
}

}  // namespace tessellon
