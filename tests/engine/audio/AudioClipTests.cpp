/*
 * Loads sounds from synth descriptions, WAV and Ogg files, and plays them through the null and the
 * mixer backend. Tests that bring their own files work in a temporary content folder, then check
 * the decoded samples, length and rate. A sound that Resources can't load still gives a clip, an
 * empty one that plays as silence, and the log capture counts the lines this costs. The installed
 * backend, the content folder and SDL's driver variable are shared by the whole process, so the
 * tests put them back after use.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/content/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/audio/OggFixture.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempContent.h"

using namespace Engine;

namespace {
class AudioClipTest : public TestSupport::AudioFixture {
protected:
    // The engine goes down while a backend is still installed; the one the test left, null or
    // mixer, is dropped after it.
    void TearDown() override {
        AudioFixture::TearDown();
        AudioBackend::Install(nullptr);
    }
};

// An 8-bit mono WAV file (the loader converts it to 16-bit).
void WriteWav8(const std::filesystem::path& file, int rate, int frames) {
    std::ofstream out(file, std::ios::binary);
    // Copies the value's bytes as they lie in memory. WAV fields are little-endian, so this holds
    // on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 of headers plus one byte a frame, 436 for
    // 400 frames.
    u32(36 + frames);
    out.write("WAVEfmt ", 8);
    // Sixteen bytes of format: PCM, one channel, the rate, the bytes per second (the same, at one
    // byte a frame), one byte a frame, 8 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out.write("data", 4);
    // This length sits at byte 40, where the test of a file that claims too much overwrites it.
    // Both callers pass an even frame count, so the chunk needs no pad byte.
    u32(frames);
    // Samples of 8 bits are unsigned with silence at 128, so 0 and 255 are the two extremes and
    // land near the ends of the 16-bit range once converted.
    for (int i = 0; i < frames; ++i) out.put(static_cast<char>(i % 2 ? 255 : 0));
}
}  // namespace

TEST_F(AudioClipTest, SynthesisedEffectsLoadFromContent) {
    auto* pop = Resources::Load<AudioClip>("audio/pop");
    auto* buzz = Resources::Load<AudioClip>("audio/buzz");
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(buzz, nullptr);
    EXPECT_NEAR(pop->length(), 0.09f, 1e-3f);
    EXPECT_NEAR(buzz->length(), 0.6f, 1e-3f);
    int16_t peak = 0;
    for (int16_t s : buzz->pcm()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(peak, 5000) << "the buzz is audible";
    EXPECT_EQ(Resources::Load<AudioClip>("audio/pop"), pop) << "clips are cached";
}

TEST_F(AudioClipTest, WavFileIsConvertedAndTimed) {
    auto dir = std::filesystem::temp_directory_path() / ("pawlo-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "audio");
    WriteWav8(dir / "audio" / "click.wav", 8000, 4000);
    std::string saved = Resources::contentDir();
    Resources::SetContentDir(dir.string());
    auto clip = AudioClipLoader::Load("audio/click");
    // Put back before the first assert, which on failure leaves the test at once.
    Resources::SetContentDir(saved);
    std::filesystem::remove_all(dir);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->frequency(), 8000);
    ASSERT_EQ(clip->pcm().size(), 4000u);
    EXPECT_LT(clip->pcm()[0], -30000);
    EXPECT_GT(clip->pcm()[1], 30000);
}

TEST_F(AudioClipTest, OggFileIsDecodedAndTimed) {
    auto dir = std::filesystem::temp_directory_path() / ("pawlo-ogg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "audio");
    ASSERT_TRUE(TestSupport::WriteOggSine((dir / "audio" / "tone.ogg").string(), 22050, 11025));
    std::ofstream(dir / "audio" / "junk.ogg") << "not vorbis";
    std::string saved = Resources::contentDir();
    Resources::SetContentDir(dir.string());
    TestSupport::LogCapture log;
    auto clip = AudioClipLoader::Load("audio/tone");
    auto junk = AudioClipLoader::Load("audio/junk");
    Resources::SetContentDir(saved);
    std::filesystem::remove_all(dir);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
    EXPECT_EQ(clip->frequency(), 22050);
    int16_t peak = 0;
    for (int16_t v : clip->pcm()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_GT(peak, 12000);
    ASSERT_NE(junk, nullptr);
    EXPECT_TRUE(junk->empty()) << "an undecodable file plays silence";
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(AudioClipTest, MissingFileIsReportedOnceAndPlaysSilence) {
    TestSupport::LogCapture log;
    auto* clip = Resources::Load<AudioClip>("audio/no-such-sound");
    // The silent clip is cached like a real one, so the second load returns the same pointer and
    // adds no line.
    EXPECT_EQ(Resources::Load<AudioClip>("audio/no-such-sound"), clip);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->empty());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("no-such-sound"));
    AudioSource* s = Source(clip);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend->liveVoices(), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AudioClipTest, MixerFallsBackToSilenceWithoutADevice) {
    TestSupport::LogCapture log;
    // SDL reads the driver name from the environment. It is cleared right after Open so that it
    // doesn't reach later tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(MixerAudioBackend::Open());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_STREQ(AudioBackend::Current().name(), "null");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("no audio device"));
}

TEST_F(AudioClipTest, MixerPlaysOnADevice) {
    // SDL's dummy driver consumes the sound without hardware, like a real device would.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool opened = MixerAudioBackend::Open();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened);
    EXPECT_STREQ(AudioBackend::Current().name(), "mixer");
    auto* pop = Resources::Load<AudioClip>("audio/pop");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 20; ++i) sources.push_back(Source(pop, true));  // more than the first channel set
    for (auto* s : sources) s->Play();
    for (auto* s : sources) EXPECT_NE(s->voice(), 0);
    sources[0]->Stop();
    EXPECT_EQ(sources[0]->voice(), 0);
    EXPECT_TRUE(sources[1]->isPlaying());
}

TEST_F(AudioClipTest, ATuneMixesItsVoicesAndPlaysNotesInTurn) {
    TestSupport::LogCapture log;
    const nlohmann::json low = {{"wave", "sine"}, {"frequency", 440}, {"duration", 0.5}, {"volume", 0.4}};
    // The second voice rests for 0.25 s, sounds at 880 for 0.5 and has two bad notes: a word for a
    // frequency and a negative one. Its 0.75 s outlasts the first voice's 0.5, so the mix has
    // about 6000 samples at 8000 a second.
    const nlohmann::json tune = {{"voices",
                                  {low,
                                   {{"wave", "square"},
                                    {"volume", 0.3},
                                    {"notes", {{0, 0.25}, {880, 0.5}, {"high", 0.1}, {-5, 0.1}}}}}},
                                 {"sampleRate", 8000}};
    nlohmann::json lowAlone = low;
    lowAlone["sampleRate"] = 8000;
    auto alone = SoundSynth::Generate(lowAlone, "low.json");
    auto mixed = SoundSynth::Generate(tune, "tune.json");
    ASSERT_TRUE(alone && mixed);
    EXPECT_NEAR(mixed->length(), 0.75f, 1e-3f) << "as long as its longest voice";
    EXPECT_EQ(mixed->frequency(), 8000);
    const auto &a = alone->pcm(), &m = mixed->pcm();
    // Until the second voice's rest ends, only the first sounds; after the first ends, only the
    // second.
    for (size_t i = 0; i < 2000; ++i) ASSERT_EQ(m[i], a[i]) << "sample " << i;
    // At 8000 a second the rest ends at sample 2000 and the first voice at 4000. Both loops start
    // 100 samples later, clear of the change, and over 1000 of the 1900 samples up to 4000 have to
    // differ.
    int lateDifferences = 0, latePeak = 0;
    for (size_t i = 2100; i < 4000; ++i) lateDifferences += m[i] != a[i];
    for (size_t i = 4100; i < m.size(); ++i) latePeak = std::max(latePeak, std::abs(int(m[i])));
    EXPECT_GT(lateDifferences, 1000);
    EXPECT_GT(latePeak, 5000);
    EXPECT_EQ(log.Count(LogType::Error), 2) << "the two bad notes are reported and skipped";

    // No voices at all gives no clip, where bad notes are merely skipped.
    EXPECT_EQ(SoundSynth::Generate({{"voices", nlohmann::json::array()}}, "empty.json"), nullptr);
}

// What stands in a sound's place (a FIFO, /dev/zero, a folder, a file past the cap) is refused
// before it is read: silence, and one line naming the file. A small file that would decode to
// hours of sound is refused too.
TEST_F(AudioClipTest, ASpecialFileInPlaceOfASoundPlaysSilence) {
    TestSupport::TempContent content;
    for (TestSupport::Special kind : TestSupport::AllSpecials()) {
        std::string name = TestSupport::SpecialName(kind);
        SCOPED_TRACE(name);
        // The text describes a second of sine, so an empty clip shows it wasn't taken as a sound.
        TestSupport::SpecialFile special(kind, Resources::ContentPath("audio/" + name + ".json"), 32 * 1024 * 1024,
                                         R"({"wave": "sine", "duration": 1})");
        TestSupport::LogCapture log;
        auto* clip = Resources::Load<AudioClip>("audio/" + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(special.path().string()));
    }
    std::string notes;
    // A hundred notes of 10 s come to 1000 s. The clip is cut to 120, the length of the first
    // twelve, and the log says that the rest is skipped.
    for (int i = 0; i < 100; ++i) notes += std::string(i ? "," : "") + "[440, 10]";
    content.Write("audio/long.json", R"({"notes": [)" + notes + "]}");
    TestSupport::LogCapture log;
    auto* clip = Resources::Load<AudioClip>("audio/long");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 120, 1e-3);
    EXPECT_TRUE(log.Contains("notes after 120 seconds are skipped"));
}

// A WAV file's chunks may claim more bytes than the file holds (a file cut short, or one made to
// ask for gigabytes, which the decoder allocated; the sound fuzz target shows that). Held to the
// file, the lengths still let what the file holds play, with or without its RIFF header.
TEST_F(AudioClipTest, AWavFileThatClaimsMoreThanItHoldsPlaysWhatItHolds) {
    TestSupport::TempContent content;
    const auto file = std::filesystem::path(Resources::ContentPath("audio/cut.wav"));
    std::filesystem::create_directories(file.parent_path());
    WriteWav8(file, 8000, 400);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The bytes f0 ff ff ff read as a little-endian 4294967280, far above the 444 bytes the file
    // has.
    for (size_t at : {size_t{4}, size_t{40}}) bytes.replace(at, 4, "\xf0\xff\xff\xff", 4);  // RIFF and data
    for (bool withRiff : {true, false}) {
        SCOPED_TRACE(withRiff ? "RIFF header" : "no RIFF header");
        // Dropping 8 bytes takes off the RIFF tag and its size, so the data begins at WAVE. The
        // stream is a temporary and closes at the end of the statement, before the file is read
        // back.
        std::ofstream(file, std::ios::binary) << (withRiff ? bytes : bytes.substr(8));
        std::vector<uint8_t> data;
        {
            std::ifstream in(file, std::ios::binary);
            data.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::string error;
        auto clip = AudioDecoder::DecodeWav(data, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->pcm().size(), 400u);
    }
}
