#pragma once
// Plays a group merge on the cells: every cell flies along the links of the group's tree into the
// cell it is linked to, leaves first, until all have arrived in the central cell, which then tells
// the board through OnMergeFinished.
#include <cstdint>
#include <vector>

#include "engine/callback_list.h"
#include "engine/component.h"

namespace tessellon::engine {
class Image;
class ParticleSystem;
class SceneObject;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

class HexagonController;
class UITweenRectPosition;

// Where the cell a merge flies into lies; the direction effect turns 60 degrees per step.
enum class MergeDirection : int32_t { TOP_RIGHT = 0, TOP_LEFT = 1, RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM_RIGHT = 4, LEFT = 5 };

class CellMergeAnimation : public engine::Component {
public:
    engine::CallbackList<> OnMergeFinished;
    CellMergeAnimation* mergeToCell = nullptr;
    std::vector<CellMergeAnimation*> prevCells;
    engine::Text* text = nullptr;
    engine::Image* main = nullptr;
    engine::Image* pattern = nullptr;
    engine::SceneObject* FX = nullptr;
    engine::SceneObject* smooth = nullptr;
    engine::SceneObject* trail = nullptr;
    engine::ParticleSystem* particles = nullptr;
    HexagonController* cellController = nullptr;
    int32_t tails = 0;

    void InitMerge();
    void Merge();
    // Ends a merge under way at once: the links, the flight, its effects and its listeners go,
    // and the cell looks whole again.
    void StopMerge();
    MergeDirection mergeDirection() const { return _mergeDirection; }

    void OnStart() override;
    void OnEnable() override;

private:
    void Link();
    void ShowWhole();
    void OnMergeEnd();
    void DisableSmooth();
    void TintEffects();

    MergeDirection _mergeDirection = MergeDirection::TOP_RIGHT;
    engine::Image* _trailImage = nullptr;
    std::vector<engine::Image*> _smoothImages;
    engine::SceneObject* _rectTransform = nullptr;
    UITweenRectPosition* _tweenPos = nullptr;
};

}  // namespace tessellon
