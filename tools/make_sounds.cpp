// Synthesises the game's sound clips as mono 16-bit 44100 Hz WAV files.
// Usage: make_sounds [FOLDER]   (default data/sounds)
// Everything is computed from code and fixed seeds, so each run writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEffectPeakDb = -3;
constexpr double kMusicPeakDb = -12;  // sits well under the effects

using Samples = std::vector<double>;

int SampleCount(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double TimeOf(size_t index) { return static_cast<double>(index) / kRate; }
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Smooth 0 -> 1 over `seconds` (raised cosine), 1 afterwards.
double Rise(double t, double seconds) {
    if (t >= seconds) return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

double Decay(double t, double tau) { return std::exp(-t / tau); }

// From `from` at t = 0 towards `to`, approaching it exponentially with time constant tau.
double Glide(double t, double from, double to, double tau) { return to + (from - to) * Decay(t, tau); }

// A sweep from `from` to `to` over `seconds`, even in pitch (exponential in frequency).
double Sweep(double t, double seconds, double from, double to) {
    return from * std::pow(to / from, std::clamp(t / seconds, 0.0, 1.0));
}

// White noise in [-1, 1]; mt19937's output is fixed by the standard, so the clips are reproducible.
class Noise {
public:
    explicit Noise(unsigned seed) : generator_(seed) {}
    double Next() { return generator_() * (2.0 / 4294967295.0) - 1.0; }

private:
    std::mt19937 generator_;
};

// A state-variable filter (trapezoidal form), stable while its cutoff moves every sample.
class Filter {
public:
    struct Outputs {
        double low, band, high;
    };
    Outputs Step(double in, double cutoff, double q) {
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * kRate) / kRate);
        const double k = 1 / q;
        const double a1 = 1 / (1 + g * (g + k));
        const double v3 = in - s2_;
        const double v1 = a1 * s1_ + g * a1 * v3;
        const double v2 = s2_ + g * v1;
        s1_ = 2 * v1 - s1_;
        s2_ = 2 * v2 - s2_;
        return {v2, v1, in - k * v1 - v2};
    }

private:
    double s1_ = 0, s2_ = 0;
};

// A sine whose frequency may change every sample, keeping its phase continuous.
class Oscillator {
public:
    double Step(double frequency) {
        const double out = std::sin(phase_);
        phase_ = std::fmod(phase_ + kTwoPi * frequency / kRate, kTwoPi);
        return out;
    }

private:
    double phase_ = 0;
};

// One partial of a tone: frequency ratio to the fundamental, level and decay time.
struct Partial {
    double ratio, level, tau;
};

// A struck tone made of partials, each fading on its own.
Samples Struck(double frequency, double seconds, double attack, const std::vector<Partial>& partials) {
    Samples out(SampleCount(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        double sum = 0;
        for (const Partial& p : partials) sum += p.level * Decay(t, p.tau) * std::sin(kTwoPi * frequency * p.ratio * t);
        out[i] = Rise(t, attack) * sum;
    }
    return out;
}

void MixInto(Samples& out, const Samples& in, double at, double gain) {
    const size_t start = SampleCount(at);
    for (size_t i = 0; i < in.size() && start + i < out.size(); ++i) out[start + i] += gain * in[i];
}

// Mixes `in` into a loop, wrapping whatever runs past the end round to its start.
void MixWrapped(Samples& loop, const Samples& in, double at, double gain) {
    const size_t start = SampleCount(at);
    for (size_t i = 0; i < in.size(); ++i) loop[(start + i) % loop.size()] += gain * in[i];
}

// Short fades at both ends so that no clip starts or stops with a click.
Samples Faded(Samples s, double fadeOut) {
    const size_t in = SampleCount(0.001), out = std::min(s.size(), size_t(SampleCount(fadeOut)));
    for (size_t i = 0; i < std::min(in, s.size()); ++i) s[i] *= Rise(TimeOf(i), TimeOf(in));
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= Rise(TimeOf(i), TimeOf(out));
    return s;
}

Samples Normalised(Samples s, double peakDb) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? std::pow(10.0, peakDb / 20) / peak : 0;
    for (double& v : s) v *= gain;
    return s;
}

// A bubble-like pop: a sine gliding upwards, gone in a tenth of a second.
Samples Spawn() {
    Samples out(SampleCount(0.12));
    Oscillator tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double f = Glide(t, 380, 900, 0.025);
        out[i] = Rise(t, 0.003) * Decay(t, 0.03) * tone.Step(f);
    }
    return out;
}

// A bright tick on a small body.
Samples Tap() {
    Samples out(SampleCount(0.05));
    Noise noise(11);
    Filter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double tick = filter.Step(noise.Next(), 3000, 0.7).high * Decay(t, 0.002);
        const double body = std::sin(kTwoPi * 1900 * t) * Decay(t, 0.007) + 0.6 * std::sin(kTwoPi * 650 * t) * Decay(t, 0.012);
        out[i] = Rise(t, 0.0005) * (0.5 * tick + body);
    }
    return out;
}

// Air through a band-pass filter whose centre rises; swells up, then fades.
Samples Move() {
    const double seconds = 0.2;
    Samples out(SampleCount(seconds));
    Noise noise(23);
    Filter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i), x = t / seconds;
        const double swell = std::pow(std::sin(std::numbers::pi * std::pow(x, 0.7)), 2);
        out[i] = swell * filter.Step(noise.Next(), Sweep(t, seconds, 500, 3500), 1.4).band;
    }
    return out;
}

// A chime on the major pentatonic scale, one step higher for each value.
Samples Merge(int value) {
    static constexpr int kSteps[] = {0, 2, 4, 7, 9, 12, 14};
    const double frequency = NoteFrequency(72 + kSteps[value - 1]);  // value 1 is C5
    return Struck(frequency, 0.35, 0.004, {{1, 1.0, 0.11}, {2, 0.35, 0.06}, {3, 0.14, 0.04}, {4.2, 0.06, 0.025}});
}

// A dull knock: a low sine dropping in pitch under a muffled thud of noise.
Samples Blocked() {
    Samples out(SampleCount(0.15));
    Noise noise(37);
    Filter filter;
    Oscillator tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double thud = filter.Step(noise.Next(), 700, 0.7).low * Decay(t, 0.008);
        const double knock = tone.Step(Glide(t, 170, 95, 0.03)) * Decay(t, 0.035);
        out[i] = Rise(t, 0.001) * (knock + 0.8 * thud);
    }
    return out;
}

// A burst of noise, darkening as it dies, over a low thump.
Samples Explosion() {
    Samples out(SampleCount(0.5));
    Noise noise(41);
    Filter filter;
    Oscillator thump;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double burst = filter.Step(noise.Next(), Glide(t, 6000, 250, 0.1), 0.8).low * Decay(t, 0.13);
        const double low = thump.Step(Glide(t, 95, 40, 0.08)) * Decay(t, 0.15);
        out[i] = Rise(t, 0.003) * (1.6 * burst + low);
    }
    return out;
}

// Four soft tones falling down a major chord.
Samples GameOver() {
    static constexpr int kNotes[] = {67, 64, 60, 55};  // G4 E4 C4 G3
    Samples out(SampleCount(1.2));
    for (int k = 0; k < 4; ++k) {
        const Samples tone = Struck(NoteFrequency(kNotes[k]), 0.6, 0.02, {{1, 1.0, 0.3}, {2, 0.25, 0.15}, {3, 0.08, 0.08}});
        MixInto(out, tone, 0.2 * k, 1);
    }
    return out;
}

// A rising sweep: a sine and its fifth with a trail of band-passed air.
Samples Clear() {
    const double seconds = 0.4;
    Samples out(SampleCount(seconds));
    Noise noise(53);
    Filter filter;
    Oscillator root, fifth;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i), x = t / seconds;
        const double f = Sweep(t, seconds, 500, 2000);
        const double air = filter.Step(noise.Next(), 2 * f, 2).band;
        const double swell = std::pow(std::sin(std::numbers::pi * std::pow(x, 0.6)), 2);
        out[i] = swell * (root.Step(f) + 0.3 * fifth.Step(1.5 * f) + 0.8 * air);
    }
    return out;
}

// A whoosh that swells and stops short, as if played backwards, falling in pitch.
Samples Undo() {
    const double seconds = 0.25;
    Samples out(SampleCount(seconds));
    Noise noise(67);
    Filter filter;
    Oscillator tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i), x = t / seconds;
        const double f = Sweep(t, seconds, 3000, 700);
        const double swell = std::expm1(4 * x) / std::expm1(4.0);
        out[i] = swell * (filter.Step(noise.Next(), f, 1.2).band + 0.15 * tone.Step(f / 3));
    }
    return out;
}

// A rounder, duller click than the tap, for the menus.
Samples Button() {
    Samples out(SampleCount(0.06));
    Noise noise(71);
    Filter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double tick = filter.Step(noise.Next(), 2500, 0.7).low * Decay(t, 0.002);
        const double body = std::sin(kTwoPi * 1100 * t) * Decay(t, 0.01) + 0.3 * std::sin(kTwoPi * 2200 * t) * Decay(t, 0.005);
        out[i] = Rise(t, 0.001) * (0.4 * tick + body);
    }
    return out;
}

// The music: 8 bars at 96 beats a minute (20 s) of pads and a plucked arpeggio in C major.
constexpr double kBeat = 60.0 / 96;
constexpr double kBar = 4 * kBeat;

struct Chord {
    int bass;
    int pad[4];
};

// Cmaj7 Am7 F G Cmaj7 Em F G; the last G leads back into the first bar.
constexpr Chord kChords[] = {
    {48, {60, 64, 67, 71}}, {45, {60, 64, 67, 69}}, {41, {57, 60, 65, 69}}, {43, {59, 62, 67, 71}},
    {48, {60, 64, 67, 71}}, {40, {59, 64, 67, 71}}, {41, {57, 60, 65, 69}}, {43, {59, 62, 67, 71}},
};

// A soft held note: two slightly detuned sines and a faint octave, with slow swell and release.
Samples PadNote(int midiNote, double held) {
    const double f = NoteFrequency(midiNote), release = 1.2;
    Samples out(SampleCount(held + release));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double level = Rise(t, 0.8) * (t < held ? 1 : 1 - Rise(t - held, release));
        const double wave = std::sin(kTwoPi * f * t) + 0.6 * std::sin(kTwoPi * f * 1.003 * t) + 0.2 * std::sin(kTwoPi * 2 * f * t);
        out[i] = level * wave;
    }
    return out;
}

Samples Pluck(int midiNote) {
    return Struck(NoteFrequency(midiNote), 1.4, 0.005, {{1, 1.0, 0.35}, {2, 0.25, 0.18}, {3, 0.1, 0.1}});
}

void AddPads(Samples& loop) {
    for (size_t bar = 0; bar < std::size(kChords); ++bar) {
        const double at = bar * kBar;
        MixWrapped(loop, PadNote(kChords[bar].bass, kBar), at, 0.16);
        for (int note : kChords[bar].pad) MixWrapped(loop, PadNote(note, kBar), at, 0.06);
    }
}

// Eighth notes over the chord, an octave above the pad, with two quiet echoes each.
void AddArpeggio(Samples& loop) {
    static constexpr int kPattern[] = {0, 2, 3, -1, 1, 3, 2, -1};  // chord tone, or -1 for a rest
    const double eighth = kBeat / 2, echo = 3 * kBeat / 4;
    for (size_t bar = 0; bar < std::size(kChords); ++bar) {
        for (int step = 0; step < 8; ++step) {
            if (kPattern[step] < 0) continue;
            const Samples note = Pluck(kChords[bar].pad[kPattern[step]] + 12);
            const double at = bar * kBar + step * eighth;
            MixWrapped(loop, note, at, 0.1);
            MixWrapped(loop, note, at + echo, 0.035);
            MixWrapped(loop, note, at + 2 * echo, 0.012);
        }
    }
}

Samples Music() {
    Samples loop(SampleCount(std::size(kChords) * kBar));
    AddPads(loop);
    AddArpeggio(loop);
    return loop;
}

std::vector<int16_t> Pcm(const Samples& s) {
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
    return out;
}

void PutLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int k = 0; k < size; ++k) bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xff));
}

std::string WavBytes(const std::vector<int16_t>& samples) {
    const uint32_t dataSize = static_cast<uint32_t>(2 * samples.size());
    std::string bytes = "RIFF";
    PutLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, 1, 2);  // mono
    PutLittleEndian(bytes, kRate, 4);
    PutLittleEndian(bytes, 2 * kRate, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataSize, 4);
    for (int16_t v : samples) PutLittleEndian(bytes, static_cast<uint16_t>(v), 2);
    return bytes;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

struct Clip {
    std::string name;
    std::function<Samples()> make;
};

// Effects peak at -3 dBFS with fades at both ends; the music is quieter and left untouched
// at its ends, where it joins itself.
std::vector<Clip> Clips() {
    auto effect = [](std::function<Samples()> make, double fadeOut) {
        return [=] { return Normalised(Faded(make(), fadeOut), kEffectPeakDb); };
    };
    std::vector<Clip> clips = {
        {"spawn.wav", effect(Spawn, 0.01)},         {"tap.wav", effect(Tap, 0.005)},
        {"move.wav", effect(Move, 0.01)},           {"blocked.wav", effect(Blocked, 0.01)},
        {"explosion.wav", effect(Explosion, 0.05)}, {"gameover.wav", effect(GameOver, 0.3)},
        {"clear.wav", effect(Clear, 0.01)},         {"undo.wav", effect(Undo, 0.015)},
        {"button.wav", effect(Button, 0.005)},
    };
    for (int value = 1; value <= 7; ++value) {
        clips.push_back({"merge_" + std::to_string(value) + ".wav", effect([value] { return Merge(value); }, 0.05)});
    }
    clips.push_back({"music.wav", [] { return Normalised(Music(), kMusicPeakDb); }});
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "data/sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const Clip& clip : Clips()) {
        const std::vector<int16_t> samples = Pcm(clip.make());
        if (!WriteFile(folder / clip.name, WavBytes(samples))) {
            std::fprintf(stderr, "cannot write %s\n", (folder / clip.name).c_str());
            return 1;
        }
        std::printf("%-14s %6.3f s\n", clip.name.c_str(), static_cast<double>(samples.size()) / kRate);
    }
    return 0;
}
