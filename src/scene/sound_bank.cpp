/*
 * Loads the game's clips from WAV files under "sounds/" into one bank.
 */
#include "scene/sound_bank.h"

#include <string>

#include "engine/resources.h"
#include "engine/wav_reader.h"

namespace tessellon {
namespace {
engine::ClipRef Clip(const std::string& name) {
    return engine::WavReader::Load(engine::Resources::PathOf("sounds/" + name + ".wav"));
}
}  // namespace

SoundBank SoundBank::Load() {
    // Filled by position: this order must match the order in which SoundBank declares its fields.
    SoundBank bank{Clip("spawn"), Clip("tap"),   Clip("move"), Clip("blocked"), Clip("explosion"),
                   Clip("gameover"), Clip("clear"), Clip("undo"), Clip("button"), Clip("music"), {}};
    // Value v's chime lands at index v - 1: merge_1 is merge[0].
    for (int v = 1; v <= 7; ++v) bank.merge.push_back(Clip("merge_" + std::to_string(v)));
    return bank;
}

}  // namespace tessellon
