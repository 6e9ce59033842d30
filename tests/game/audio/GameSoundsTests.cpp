// The game's sound: the shipped clips, and what the game scene plays through a whole play, on a
// backend that records every sound it was asked to start.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scenes/SceneManager.h"
#include "framework/core/data/KilnDataMaster.h"
#include "framework/presentation/audio/KilnFactory.h"
#include "game/audio/SoundFactory.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Strokes.h"
#include "game/data/Level.h"
#include "game/level/LevelManager.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;
using KilnFramework::Runtime::AudioConfig;
using KilnFramework::Runtime::KilnDataMaster;

namespace {

// Remembers every start and the gain of each live voice.
class RecordingBackend final : public Engine::IAudioBackend {
public:
    struct Voice {
        const Engine::AudioClip* clip;
        float gain;
    };
    const char* name() const override { return "recording"; }
    // Voice numbers count up from 1 and are not reused. The start is kept in a separate list that
    // Stop leaves alone, so finished sounds can still be counted.
    int Start(const Engine::AudioClip& clip, bool loop, float gain) override {
        started.push_back(&clip);
        voices[next] = {&clip, gain};
        return next++;
    }
    void Stop(int voice) override { voices.erase(voice); }
    void Pause(int) override {}
    void Resume(int) override {}
    void SetGain(int voice, float gain) override {
        // A gain for a voice already stopped is dropped. Indexing the map instead would insert a
        // new entry with no clip.
        if (auto it = voices.find(voice); it != voices.end()) it->second.gain = gain;
    }
    int starts(const std::shared_ptr<AudioConfig>& config) const {
        // Compares clip addresses, not contents, so it relies on the config handing out the same
        // clip object each time.
        return static_cast<int>(std::count(started.begin(), started.end(), config->Clip()));
    }
    // The gain of the live voice playing the config's clip; -1 when none plays it.
    float gainOf(const std::shared_ptr<AudioConfig>& config) const {
        for (auto& [id, v] : voices)
            if (v.clip == config->Clip()) return v.gain;
        // Distinct from 0, which means a voice that is live but muted; the tests use the
        // difference to tell silenced from stopped.
        return -1;
    }

    std::vector<const Engine::AudioClip*> started;
    std::map<int, Voice> voices;
    int next = 1;
};

class GameSoundsTest : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        // The raw pointer is taken before ownership moves to the engine. Installing comes before
        // the base SetUp, so whatever starts during it is recorded too.
        auto recording = std::make_unique<RecordingBackend>();
        backend = recording.get();
        Engine::AudioBackend::Install(std::move(recording));
        PlayFixture::SetUp();
    }
    void TearDown() override {
        // The base is torn down while the recording backend is still installed, so voices stopped
        // on the way out reach it. The volumes are static and go back to full, because the tests
        // mute them.
        PlayFixture::TearDown();
        Engine::AudioBackend::Install(nullptr);
        KilnDataMaster::soundVolume(1);
        KilnDataMaster::musicVolume(1);
    }
    void StartGame() {
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Game"));
        // Gives the scene two frames to bring up its first level.
        autoplay.Frames(2);
        ASSERT_NE(LevelManager::instance()->currentLevel(), nullptr);
    }

    RecordingBackend* backend = nullptr;
    Autoplay autoplay{clock};
};

TEST_F(GameSoundsTest, EveryShippedSoundLoadsAndIsAudible) {
    TestSupport::LogCapture log;
    struct Case {
        const char* name;
        std::shared_ptr<AudioConfig> config;
        bool loops;
    } cases[] = {
        {"music", SoundFactory::music(), true},
        {"draw", SoundFactory::sfxDraw(), false},
        {"land", SoundFactory::sfxLineLand(), false},
        {"bees", SoundFactory::sfxBees(), true},
        {"sting", SoundFactory::sfxSting(), false},
        {"win", SoundFactory::sfxWin(), false},
        {"lose", SoundFactory::sfxLose(), false},
        {"click", KilnFramework::Runtime::KilnFactory::sfxButtonClick(), false},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.config && c.config->Clip()) << c.name;
        const auto& pcm = c.config->Clip()->pcm();
        ASSERT_FALSE(pcm.empty()) << c.name;
        int peak = 0;
        // Widening to int first lets the lowest sample, -32768, have a positive magnitude. The
        // limit of 3000 is about 9 % of full scale.
        for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << c.name;
        EXPECT_LE(c.config->VolumeScale(), 1) << c.name;
        // A loop fades in and out at its ends, so its seam does not click.
        if (c.loops) EXPECT_LT(std::abs(pcm.front()) + std::abs(pcm.back()), 400) << c.name;
    }
    EXPECT_EQ(SoundFactory::music()->Type(), KilnFramework::Runtime::AudioType::Music);
    // Four bars of four beats are 16 beats, each 60/160 = 0.375 s long: 6 s.
    EXPECT_NEAR(SoundFactory::music()->Clip()->length(), 6, 0.01f) << "four bars at 160 beats a minute";
    for (auto& [type, line] : log.lines) EXPECT_NE(type, Engine::LogType::Error) << line;
}

TEST_F(GameSoundsTest, AWonPlaySoundsItsDrawingDropBeesAndWinOverTheMusic) {
    StartGame();
    const float musicTarget = SoundFactory::music()->VolumeScale();
    // Read two frames after loading. A value of at least 0 proves that the voice is live, since a
    // missing one would give -1.
    float rising = backend->gainOf(SoundFactory::music());
    EXPECT_GE(rising, 0);
    EXPECT_LT(rising, musicTarget) << "the music fades in";
    // Two seconds at 60 frames per second, long enough for the fade to finish.
    autoplay.Frames(2 * 60);
    EXPECT_FLOAT_EQ(backend->gainOf(SoundFactory::music()), musicTarget);

    // The settings toggles write these volumes; music and effects follow their own.
    KilnDataMaster::musicVolume(0);
    autoplay.Frames(1);
    // Exactly 0 rather than -1: muting keeps the voice running. The single start counted at the
    // end of the test confirms that unmuting did not begin the music again.
    EXPECT_EQ(backend->gainOf(SoundFactory::music()), 0);
    KilnDataMaster::musicVolume(1);
    autoplay.Frames(1);
    EXPECT_FLOAT_EQ(backend->gainOf(SoundFactory::music()), musicTarget);

    Level* level = LevelManager::instance()->currentLevel();
    // Dragging along the level's own hint draws the line that wins it.
    autoplay.Drag(level->hintPoints());
    EXPECT_GE(backend->starts(SoundFactory::sfxDraw()), 3);
    EXPECT_EQ(backend->starts(SoundFactory::sfxBees()), 1) << "the swarm starts with the drop";
    autoplay.Frames(60);
    EXPECT_EQ(backend->starts(SoundFactory::sfxLineLand()), 1) << "one thud for the landing";
    EXPECT_GT(backend->gainOf(SoundFactory::sfxBees()), 0);

    // The line is already drawn, so an empty stroke just carries the play on to its end.
    PlayReport report = autoplay.Play("rest", {});
    ASSERT_TRUE(report.won);
    EXPECT_EQ(backend->starts(SoundFactory::sfxWin()), 1);
    EXPECT_EQ(backend->starts(SoundFactory::sfxLose()), 0);
    EXPECT_EQ(backend->starts(SoundFactory::sfxSting()), 0);
    autoplay.Frames(60);
    EXPECT_EQ(backend->gainOf(SoundFactory::sfxBees()), -1) << "the swarm faded out with the end";
    EXPECT_FLOAT_EQ(backend->gainOf(SoundFactory::music()), musicTarget) << "the music plays on";
    EXPECT_EQ(backend->starts(SoundFactory::music()), 1);
}

TEST_F(GameSoundsTest, ALostPlayStingsAndSoundsTheLoseTuneWithEffectsMuted) {
    StartGame();
    // Muted after the scene is up but before the stroke, so the play's effects begin at gain 0.
    // Their starts are recorded all the same, which is why the counts below still hold.
    KilnDataMaster::soundVolume(0);
    PlayReport report = autoplay.Play("short", Strokes::ShortAwayFromDogs());
    ASSERT_TRUE(report.ended);
    ASSERT_FALSE(report.won);
    // At least one, as a lost play may sting several times, while the lose tune must sound once.
    EXPECT_GE(backend->starts(SoundFactory::sfxSting()), 1);
    EXPECT_EQ(backend->starts(SoundFactory::sfxLose()), 1);
    EXPECT_EQ(backend->gainOf(SoundFactory::sfxLose()), 0) << "muted, it still runs its course";
    EXPECT_GT(backend->gainOf(SoundFactory::music()), 0) << "the music follows its own volume";

    // A new level silences what is left of the play.
    autoplay.LoadLevel(1);
    autoplay.Frames(60);
    EXPECT_EQ(backend->gainOf(SoundFactory::sfxBees()), -1);
}

}  // namespace
