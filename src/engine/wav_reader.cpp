/*
 * Checks a sound file completely on loading but keeps only its path and resampled length, leaving
 * the samples for later. Load and the function it gives the clip both go through ReadSound, which
 * walks the chunks, validates the format and finds the data; the later call reads the file again,
 * then decodes, mixes to mono and resamples. Helpers return a problem as a string, where empty
 * means success, and Failed turns it into a log line.
 */
#include "engine/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/file_system.h"
#include "engine/log.h"

namespace tessellon::engine {
namespace {

constexpr uint16_t kPcmTag = 1;

struct Format {
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
};

// Builds the value from the highest byte down: the bytes 44 AC 00 00 give 0xAC44, which is 44100.
// The cast to uint8_t keeps bytes above 0x7F from being sign-extended. Callers make sure that at +
// size lies within bytes.
uint32_t LittleEndian(std::string_view bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k) value = (value << 8) | static_cast<uint8_t>(bytes[at + k]);
    return value;
}

std::shared_ptr<AudioClip> Failed(const std::string& path, const std::string& reason) {
    Log::Error("cannot load the sound " + path + ": " + reason);
    return nullptr;
}

// Why the format cannot be read, or "" when it is 16-bit PCM, mono or stereo.
std::string FormatProblem(const Format& format) {
    if (format.tag != kPcmTag) return "not PCM (format tag " + std::to_string(format.tag) + ")";
    if (format.bits != 16) return std::to_string(format.bits) + "-bit samples, only 16-bit ones are read";
    if (format.channels != 1 && format.channels != 2)
        return std::to_string(format.channels) + " channels, only mono and stereo are read";
    if (format.rate == 0) return "a sample rate of 0";
    // Frames must be 2 bytes for mono or 4 for stereo. Later code divides by blockAlign and steps
    // through the data with it, so zero or padded frames have to be refused here.
    if (format.blockAlign != 2 * format.channels)
        return "a frame size of " + std::to_string(format.blockAlign) + " bytes for " +
               std::to_string(format.channels) + " channel(s)";
    return "";
}

std::string ParseFormat(std::string_view body, Format& format) {
    // The fields read below end at byte 16; anything after them in a longer chunk is ignored.
    if (body.size() < 16) return "a fmt chunk of " + std::to_string(body.size()) + " bytes, too short";
    format.tag = static_cast<uint16_t>(LittleEndian(body, 0, 2));
    format.channels = static_cast<uint16_t>(LittleEndian(body, 2, 2));
    format.rate = LittleEndian(body, 4, 4);
    format.blockAlign = static_cast<uint16_t>(LittleEndian(body, 12, 2));
    format.bits = static_cast<uint16_t>(LittleEndian(body, 14, 2));
    return FormatProblem(format);
}

// Why the data chunk cannot be read, or "" when it holds whole frames.
std::string DataProblem(std::string_view data, const Format& format) {
    if (data.size() % format.blockAlign != 0)
        return "a data chunk of " + std::to_string(data.size()) + " bytes, not a whole number of " +
               std::to_string(format.blockAlign) + "-byte frames";
    if (data.empty()) return "an empty data chunk";
    return "";
}

// The frames of the data chunk as mono samples: stereo ones are the mean of both channels.
std::vector<int16_t> Decode(std::string_view data, const Format& format) {
    std::vector<int16_t> samples(data.size() / format.blockAlign);
    for (size_t i = 0; i < samples.size(); ++i) {
        // An int holds the sum of two 16-bit samples, which may exceed their range. The division
        // drops the fraction towards zero, so -3 and 0 give -1.
        int sum = 0;
        for (size_t c = 0; c < format.channels; ++c)
            sum += static_cast<int16_t>(LittleEndian(data, i * format.blockAlign + 2 * c, 2));
        samples[i] = static_cast<int16_t>(sum / format.channels);
    }
    return samples;
}

// Walks the chunks after the RIFF header: reads fmt, then finds data, and skips any other chunk.
std::string FindData(std::string_view file, Format& format, std::string_view& data) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") return "not a RIFF/WAVE file";
    bool haveFormat = false;
    for (size_t at = 12; at < file.size();) {
        if (file.size() - at < 8) return "a truncated chunk header";
        const std::string id(file.substr(at, 4));
        const uint32_t size = LittleEndian(file, at + 4, 4);
        at += 8;
        // Compared with the bytes left rather than by adding size to at, a sum that could wrap
        // where size_t has 32 bits.
        if (size > file.size() - at) return "a truncated '" + id + "' chunk";
        const std::string_view body = file.substr(at, size);
        if (id == "fmt ") {
            if (std::string problem = ParseFormat(body, format); !problem.empty()) return problem;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return "a data chunk before the fmt chunk";
            // A view into file, so whoever owns the file's string must keep it until the samples
            // are decoded.
            data = body;
            return DataProblem(body, format);
        }
        // A chunk of 5 bytes advances by 6. If the last one lacks its padding byte, at passes the
        // end and the loop simply stops.
        at += size + size % 2;  // chunks are padded to an even size
    }
    return haveFormat ? "no data chunk" : "no fmt chunk";
}

// Load announces this length and Resampled produces it, so both must use the same rounding. At
// half the clip rate 1000 frames become 2000; the minimum of 1 keeps a very short sound from
// vanishing.
size_t ResampledCount(size_t count, uint32_t rate) {
    if (rate == AudioClip::sampleRate) return count;
    return std::max<size_t>(1, std::llround(count / (static_cast<double>(rate) / AudioClip::sampleRate)));
}

// Linear interpolation between neighbouring samples; the length scales with the rate.
std::vector<int16_t> Resampled(std::vector<int16_t> in, uint32_t rate) {
    if (rate == AudioClip::sampleRate) return in;
    const double step = static_cast<double>(rate) / AudioClip::sampleRate;
    std::vector<int16_t> out(ResampledCount(in.size(), rate));
    const size_t count = out.size();
    for (size_t i = 0; i < count; ++i) {
        const double position = i * step;
        // At half the clip rate step is 0.5, so output 3 lies at 1.5, midway between samples 1 and
        // 2. Near the end both indices are held at the last sample, which is then repeated. The
        // input must not be empty, which DataProblem ensures.
        const size_t left = std::min(static_cast<size_t>(position), in.size() - 1);
        const size_t right = std::min(left + 1, in.size() - 1);
        const double fraction = position - left;
        out[i] = static_cast<int16_t>(std::lround(in[left] + (in[right] - in[left]) * fraction));
    }
    return out;
}

// The file's sound as the game plays it, or the reason it cannot be read.
std::string ReadSound(const std::string& path, std::optional<std::string>& file, Format& format, std::string_view& data) {
    // The text goes into the caller's optional because data points into it after the return.
    file = FileSystem::ReadText(path);
    if (!file) return "the file cannot be read";
    return FindData(*file, format, data);
}

}  // namespace

// The file is checked whole now; its samples are decoded when a device first plays them.
std::shared_ptr<AudioClip> WavReader::Load(const std::string& path) {
    std::optional<std::string> file;
    Format format;
    std::string_view data;
    if (std::string problem = ReadSound(path, file, format, data); !problem.empty()) return Failed(path, problem);
    const size_t count = ResampledCount(data.size() / format.blockAlign, format.rate);
    // Captures only the path, so no file contents stay in memory meanwhile. If the second read
    // fails, the reason is logged and the clip gets no samples.
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), count, [path] {
        std::optional<std::string> file;
        Format format;
        std::string_view data;
        if (std::string problem = ReadSound(path, file, format, data); !problem.empty()) {
            Failed(path, problem);
            return std::vector<int16_t>{};
        }
        return Resampled(Decode(data, format), format.rate);
    });
}

}  // namespace tessellon::engine
