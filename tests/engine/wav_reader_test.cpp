/*
 * Builds WAV files byte by byte, writes them to disk and checks what WavReader::Load makes of
 * them: a clip with its samples, length and name, or null and a reason in the log. The builders
 * nest, samples and a format becoming chunks and the chunks a RIFF file, so a case can spoil one
 * part and keep the rest valid. The log is shared by the process, so the fixture opens it before a
 * test and closes it after. The last test does without the fixture and loads the game's own sounds
 * from the resources.
 */
#include "engine/wav_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/temp_folder.h"

namespace {

using tessellon::engine::AudioClip;
using tessellon::engine::FileSystem;
using tessellon::engine::Log;
using tessellon::engine::WavReader;
using tessellon::testing::TempFolder;

// Lowest byte first, as RIFF stores its numbers: 44100 is 0xAC44, so in four bytes it gives 44 AC
// 00 00. The size may be 4 at most, since a shift by 32 or more is undefined for this type.
std::string LittleEndian(uint32_t value, int size) {
    std::string bytes;
    for (int k = 0; k < size; ++k) bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xff));
    return bytes;
}

// A chunk with its header and, after an odd-sized body, the pad byte.
std::string Chunk(const std::string& id, const std::string& body) {
    // The size field counts the body without the pad byte: a body of 3 bytes is announced as 3 but
    // takes up 4.
    return id + LittleEndian(static_cast<uint32_t>(body.size()), 4) + body + std::string(body.size() % 2, '\0');
}

// The defaults describe 16-bit mono PCM at 44100 Hz, which needs neither mixing nor resampling. A
// test names just the field it wants to differ.
struct WavFormat {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
};

std::string FmtChunk(const WavFormat& f) {
    // The bytes of one frame, that is one sample for each channel: 2 for 16-bit mono, 4 for
    // stereo. Times the rate it gives the bytes per second, 88200 for the defaults.
    const uint16_t blockAlign = static_cast<uint16_t>(f.channels * f.bits / 8);
    return Chunk("fmt ", LittleEndian(f.tag, 2) + LittleEndian(f.channels, 2) + LittleEndian(f.rate, 4) +
                             LittleEndian(f.rate * blockAlign, 4) + LittleEndian(blockAlign, 2) + LittleEndian(f.bits, 2));
}

// Samples are written in two's complement, so -2 becomes FE FF. For stereo the caller passes them
// already interleaved, left before right.
std::string DataChunk(const std::vector<int16_t>& samples) {
    std::string body;
    for (int16_t v : samples) body += LittleEndian(static_cast<uint16_t>(v), 2);
    return Chunk("data", body);
}

std::string Riff(const std::string& chunks) {
    // The RIFF size leaves out its own eight bytes of header but counts the four of "WAVE", hence
    // the 4.
    return "RIFF" + LittleEndian(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Files go to a temporary folder; the log to a file of its own, so that the errors can be read back.
class WavReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::OpenFile(logFolder.File("test.log"));
    }
    void TearDown() override {
        // The log must let go of its file before the folder member holding it is destroyed, which
        // happens after TearDown. Quiet is switched back so that later tests log as usual.
        Log::CloseFile();
        Log::SetQuiet(false);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder.File(name);
        // An EXPECT because an ASSERT can't be used in a function that returns a value. Writing to
        // a name again replaces the file, which the tests that loop over cases rely on.
        EXPECT_TRUE(FileSystem::WriteAtomic(path, bytes));
        return path;
    }
    // A log that cannot be read counts as empty, so a test can compare with "" when nothing should
    // have been logged.
    std::string LogText() const { return FileSystem::ReadText(logFolder.File("test.log")).value_or(""); }

    TempFolder folder;
    TempFolder logFolder;
};

TEST_F(WavReaderTest, ReadsMonoSamplesLengthAndNameFromTheFileName) {
    // Both ends of the range, values around zero, and 258, whose bytes 01 and 02 differ: read in
    // the wrong order it would come out as 513.
    std::vector<int16_t> samples = {0, 1, -1, 1234, -32768, 32767, 258, -258};
    // The product outgrows 16 bits and wraps, so the samples sweep the whole range several times.
    // With the eight above, the clip has 44108 samples, slightly more than a second.
    for (int k = 0; k < 44100; ++k) samples.push_back(static_cast<int16_t>(k * 7));
    const auto clip = WavReader::Load(Write("chime.wav", Riff(FmtChunk({}) + DataChunk(samples))));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "chime");
    EXPECT_EQ(clip->samples(), samples);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(samples.size()) / AudioClip::sampleRate);
    EXPECT_EQ(LogText(), "");
}

// Loading checks the file whole; the samples are decoded when first wanted, so a file that is
// gone by then plays as silence of the same length, with a line saying why.
TEST_F(WavReaderTest, SamplesAreDecodedWhenFirstWanted) {
    struct Case {
        const char* what;
        std::string laterBytes;  // what the file holds when the samples are wanted; empty: removed
        std::vector<int16_t> samples;
        const char* logged;
    };
    const std::vector<int16_t> samples = {5, -6, 7, -8};
    const Case cases[] = {
        {"unchanged", Riff(FmtChunk({}) + DataChunk(samples)), samples, ""},
        {"removed", "", {}, "the file cannot be read"},
        {"damaged", "RIFF", {}, "not a RIFF/WAVE file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("late.wav", Riff(FmtChunk({}) + DataChunk(samples)));
        const auto clip = WavReader::Load(path);
        ASSERT_NE(clip, nullptr);
        // The file has to change after Load and before the first call of samples(), otherwise the
        // late decoding would not be what is tested.
        if (c.laterBytes.empty()) FileSystem::Delete(path);
        else Write("late.wav", c.laterBytes);
        // The length is known from loading, so it stays at four samples even in the cases where
        // the samples then come back empty.
        EXPECT_FLOAT_EQ(clip->length(), 4.f / AudioClip::sampleRate);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << LogText();
    }
}

TEST_F(WavReaderTest, MixesStereoDownToTheMeanOfBothChannels) {
    struct Frame {
        int16_t left, right, mono;
    };
    // The mean is cut towards zero: 5 and 6 give 5, -5 and -6 give -5. The frames at full scale
    // need a sum wider than 16 bits, as 32767 + 32767 is 65534.
    const Frame frames[] = {
        {1000, 3000, 2000}, {-32768, -32768, -32768}, {32767, 32767, 32767},
        {32767, -32768, 0},  // -0.5 rounds towards zero
        {5, 6, 5},           {-5, -6, -5},            {0, -20000, -10000},
    };
    std::vector<int16_t> interleaved, expected;
    for (const Frame& f : frames) {
        interleaved.insert(interleaved.end(), {f.left, f.right});
        expected.push_back(f.mono);
    }
    const auto clip = WavReader::Load(Write("stereo.wav", Riff(FmtChunk({.channels = 2}) + DataChunk(interleaved))));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), expected);
}

TEST_F(WavReaderTest, SkipsUnknownChunksOfAnySizeAroundTheFormat) {
    const std::vector<int16_t> samples = {10, -20, 30};
    // The first LIST body has 15 bytes, with its length given because it contains zero bytes, and
    // "fact" has 3. Both are odd, so a reader that forgot the pad byte would look for the next
    // header one byte too early. A chunk after the data must do no harm either.
    const std::string file = Riff(Chunk("LIST", std::string("INFOISFT\x03\0\0\0abc", 15)) + FmtChunk({}) +
                                  Chunk("fact", "odd") + Chunk("junk", std::string(64, '\xff')) + DataChunk(samples) +
                                  Chunk("LIST", "after the data"));
    const auto clip = WavReader::Load(Write("chunks.wav", file));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), samples);
}

TEST_F(WavReaderTest, ResamplesOtherRatesLinearlyTo44100) {
    struct Case {
        uint32_t rate;
        std::vector<int16_t> in, out;
    };
    // Output sample k is read at input position k * rate / 44100. At 22050 that is k / 2, so
    // sample 1 lies halfway between 0 and 100 and gives 50. Positions past the last input sample
    // repeat it, hence the second 300. At 88200 every other sample is taken, and six become three.
    const Case cases[] = {
        {22050, {0, 100, 200, 300}, {0, 50, 100, 150, 200, 250, 300, 300}},
        {88200, {0, 100, 200, 300, 400, 500}, {0, 200, 400}},
        {11025, {-400, 400}, {-400, -200, 0, 200, 400, 400, 400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const auto clip = WavReader::Load(Write("rate.wav", Riff(FmtChunk({.rate = c.rate}) + DataChunk(c.in))));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), c.out);
    }
    // Three seconds at 48000 Hz stay three seconds long.
    const auto clip = WavReader::Load(
        Write("long.wav", Riff(FmtChunk({.rate = 48000}) + DataChunk(std::vector<int16_t>(3 * 48000, 7)))));
    ASSERT_NE(clip, nullptr);
    // 144000 samples * 44100 / 48000 = 132300.
    EXPECT_EQ(clip->samples().size(), 3u * 44100);
    // Between two equal samples the interpolated value must be the same, so a rounding slip would
    // show up as a 6.
    EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(), [](int16_t v) { return v == 7; }));
}

TEST_F(WavReaderTest, MalformedFilesGiveNullAndAnErrorNamingTheFileAndTheReason) {
    const std::string fmt = FmtChunk({});
    const std::string data = DataChunk({1, 2, 3, 4});
    // The data chunk comes last in this file, so cutting off three bytes below leaves its header
    // promising 8 bytes with only 5 there.
    const std::string whole = Riff(fmt + data);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each reason is a part of the logged message. The two "not a whole number" cases differ in
    // the frame: 3 bytes don't divide into samples of 2, and 6 bytes hold whole samples but not
    // whole stereo frames of 4. The truncated header is three stray bytes after the last chunk,
    // too few for an id and a size.
    const Case cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"not riff", "RIFX" + whole.substr(4), "not a RIFF/WAVE file"},
        {"not wave", "RIFF" + LittleEndian(4, 4) + "AVI ", "not a RIFF/WAVE file"},
        {"8-bit", Riff(FmtChunk({.bits = 8}) + Chunk("data", "\x80\x81")), "8-bit"},
        {"float", Riff(FmtChunk({.tag = 3, .bits = 32}) + Chunk("data", std::string(8, '\0'))), "not PCM"},
        {"three channels", Riff(FmtChunk({.channels = 3}) + data), "3 channels"},
        {"zero rate", Riff(FmtChunk({.rate = 0}) + data), "sample rate of 0"},
        {"short fmt", Riff(Chunk("fmt ", std::string(14, '\x01')) + data), "too short"},
        {"truncated data", whole.substr(0, whole.size() - 3), "truncated 'data' chunk"},
        {"truncated header", Riff(fmt).append("dat"), "truncated chunk header"},
        {"odd data size", Riff(fmt + Chunk("data", "\x01\x02\x03")), "not a whole number"},
        {"stereo half frame", Riff(FmtChunk({.channels = 2}) + Chunk("data", "\x01\x02\x03\x04\x05\x06")),
         "not a whole number"},
        {"empty data", Riff(fmt + Chunk("data", "")), "empty data chunk"},
        {"no fmt", Riff(Chunk("LIST", "abcd")), "no fmt chunk"},
        {"no data", Riff(fmt), "no data chunk"},
        {"data first", Riff(data + fmt), "before the fmt chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("bad.wav", c.bytes);
        // The log grows from case to case, so only what comes after this length belongs to the
        // load that follows.
        const size_t logged = LogText().size();
        EXPECT_EQ(WavReader::Load(path), nullptr);
        const std::string line = LogText().substr(logged);
        // The text has to stand at the very start of the new part, so nothing else may be logged
        // before it.
        EXPECT_EQ(line.rfind("[error] cannot load the sound " + path + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
    EXPECT_EQ(WavReader::Load(folder.File("missing.wav")), nullptr);
    EXPECT_NE(LogText().find("missing.wav: the file cannot be read"), std::string::npos);
}

// Every clip the game ships loads, lasts about as long as it was made to, has sound in it and
// never reaches full scale.
TEST(ShippedSounds, EveryClipLoadsWithAPlausibleLengthAndLevel) {
    struct Sound {
        std::string name;
        float seconds;
    };
    std::vector<Sound> sounds = {
        {"spawn", 0.12f},     {"tap", 0.05f},       {"move", 0.2f},  {"blocked", 0.15f}, {"explosion", 0.5f},
        {"gameover", 1.2f},   {"clear", 0.4f},      {"undo", 0.25f}, {"button", 0.06f},  {"music", 20},
    };
    // The merge sounds are numbered from 1 to 7 and share one length.
    for (int value = 1; value <= 7; ++value) sounds.push_back({"merge_" + std::to_string(value), 0.35f});
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const auto clip = WavReader::Load(tessellon::engine::Resources::PathOf("sounds/" + std::string(sound.name) + ".wav"));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), sound.name);
        // A fifth either way is allowed: 0.35 seconds accepts 0.28 to 0.42.
        EXPECT_NEAR(clip->length(), sound.seconds, sound.seconds * 0.2f);
        int peak = 0;
        // Taken as int, because the absolute value of -32768 doesn't fit into 16 bits.
        for (int16_t v : clip->samples()) peak = std::max(peak, std::abs(int(v)));
        // The loudest sample must be above 2048, a sixteenth of full scale, so a silent or nearly
        // silent file fails.
        EXPECT_GT(peak, 32768 / 16);
        EXPECT_LT(peak, 32767);
    }
}

}  // namespace
