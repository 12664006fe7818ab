#pragma once
// The game's clips, loaded once when the scene is built. A clip that cannot be loaded stays empty
// (with a log line) and plays as silence.
#include <vector>

#include "engine/audio_clip.h"

namespace tessellon {

struct SoundBank {
    engine::ClipRef spawn, tap, move, blocked, explosion, gameOver, clear, undo, button, music;
    std::vector<engine::ClipRef> merge;  // one chime per cell value, rising

    static SoundBank Load();
};

}  // namespace tessellon
