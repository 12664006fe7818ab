#pragma once
// Reads a sound clip from a RIFF/WAVE file of 16-bit PCM samples, mono or stereo (mixed down),
// resampled to AudioClip::sampleRate when recorded at another rate.
#include <memory>
#include <string>

#include "engine/audio_clip.h"

namespace tessellon::engine {

class WavReader {
public:
    // The clip is named after the file, without folder and extension. nullptr (and a log line
    // saying why) when the file is missing or is not a WAVE file this reader understands.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
};

}  // namespace tessellon::engine
