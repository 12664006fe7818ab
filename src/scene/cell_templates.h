#pragma once
// The object templates of the board: a slot and a cell, each as the pool copies it.
#include "engine/prefab.h"
#include "scene/sound_bank.h"

namespace tessellon {

class CellTemplates {
public:
    static constexpr float cellSize = 37;  // a slot or cell: a hexagon 37 high, 32 wide
    static engine::Prefab Slot();
    static engine::Prefab Cell(const SoundBank& sounds);
    // The burst where a top-value cell merges or a cell is cleared.
    static engine::Prefab Explosion(engine::Color color, engine::ClipRef sound);
    // The light over the board where a top-value group bursts (the board sizes it to the field):
    // it fades out well before the burst's particles have gone, and then removes itself.
    static engine::Prefab BoardFlash();
};

}  // namespace tessellon
