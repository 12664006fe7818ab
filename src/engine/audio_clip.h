#pragma once
// A sound: its samples (when a device can play them) and its length, which is tracked either way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessellon::engine {

class AudioClip {
public:
    // Mono 16-bit samples at sampleRate.
    static constexpr int sampleRate = 44100;
    AudioClip(std::string name, std::vector<int16_t> samples)
        : name_(std::move(name)), samples_(std::move(samples)), count_(samples_.size()) {}
    // A clip whose samples are read when they are first wanted (a sound device plays it); its
    // length is known from the start.
    using Reader = std::function<std::vector<int16_t>()>;
    AudioClip(std::string name, size_t sampleCount, Reader read)
        : name_(std::move(name)), count_(sampleCount), read_(std::move(read)) {}
    // A clip known only by its length (tests, or a sound that could not be loaded).
    AudioClip(std::string name, float seconds) : name_(std::move(name)), seconds_(seconds) {}

    const std::string& name() const { return name_; }
    float length() const { return count_ == 0 ? seconds_ : static_cast<float>(count_) / sampleRate; }
    const std::vector<int16_t>& samples() const {
        if (read_) {
            samples_ = read_();
            read_ = nullptr;
        }
        return samples_;
    }

private:
    std::string name_;
    mutable std::vector<int16_t> samples_;
    size_t count_ = 0;
    mutable Reader read_;
    float seconds_ = 0;
};

using ClipRef = std::shared_ptr<AudioClip>;

}  // namespace tessellon::engine
