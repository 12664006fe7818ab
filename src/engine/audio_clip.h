#pragma once
// A sound: its samples (when a device can play them) and its length, which is tracked either way.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessellon::engine {

class AudioClip {
public:
    // Mono 16-bit samples at sampleRate.
    static constexpr int sampleRate = 44100;
    AudioClip(std::string name, std::vector<int16_t> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    // A clip known only by its length (tests, or a sound that could not be loaded).
    AudioClip(std::string name, float seconds) : name_(std::move(name)), seconds_(seconds) {}

    const std::string& name() const { return name_; }
    float length() const { return samples_.empty() ? seconds_ : static_cast<float>(samples_.size()) / sampleRate; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    std::vector<int16_t> samples_;
    float seconds_ = 0;
};

using ClipRef = std::shared_ptr<AudioClip>;

}  // namespace tessellon::engine
