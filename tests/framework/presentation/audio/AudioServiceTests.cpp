// The sound service on the null backend: players from the pool, their timing on real time, the
// global volumes they follow, fades and 3D roll-off.
#include <gtest/gtest.h>
#include "engine/audio/AudioListener.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/time/Time.h"
#include "engine/ui/input/Button.h"
#include "framework/core/data/KilnDataMaster.h"
#include "framework/presentation/audio/AudioManager.h"
#include "framework/presentation/audio/KilnFactory.h"
#include "framework/presentation/audio/UIButtonClickSound.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/storage/TempDataDir.h"

using namespace KilnFramework::Runtime;
using Engine::AudioClip;

namespace {

// Gives each test both global volumes at 1 and an engine already past its first frame, so the
// durations passed to RunFor are measured from a known start.
class AudioServiceTest : public TestSupport::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        KilnDataMaster::soundVolume(1);
        KilnDataMaster::musicVolume(1);
        Step();  // the engine's first frame has no elapsed time
    }
    void TearDown() override {
        AudioFixture::TearDown();
        // The data block lives on across tests; leave its volumes as the next test expects.
        KilnDataMaster::soundVolume(1);
        KilnDataMaster::musicVolume(1);
    }
    AudioManager& manager() { return *AudioManager::instance(); }
    // Players handed out and not yet back.
    int inUse() { return manager().playerCount() - manager().idleCount(); }
    // The gain the backend holds for the player's voice, after the global volume and roll-off. No
    // voice gives -1, which cannot be mistaken for the 0 of a muted one.
    float heard(AudioScript* player) {
        auto* voice = VoiceOf(player->AudioSource());
        return voice ? voice->gain : -1;
    }

    // As a member it exists before SetUp and until after TearDown, so it spans the volume writes
    // in both.
    TestSupport::TempDataDir dataDir;
};

TEST_F(AudioServiceTest, AOneShotReturnsToThePoolWhenItsClipEndsInRealTime) {
    auto clip = Clip(2);
    // Scaled time stands still from here on, so the player can come back only if its end is timed
    // on real time.
    Engine::Time::timeScale(0);
    AudioScript* player = AudioManager::Play(AudioConfig(clip.get()), false);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(inUse(), 1);
    EXPECT_TRUE(player->AudioSource()->isPlaying());
    // 1.95 s is just short of the 2 s clip, and the next 0.1 s brings the total to 2.05 s, just
    // past it.
    RunFor(1.95);
    EXPECT_EQ(inUse(), 1) << "still playing before its clip ends";
    RunFor(0.1);
    EXPECT_EQ(inUse(), 0);
    EXPECT_FALSE(player->sceneObject()->activeSelf());
    EXPECT_FALSE(player->AudioSource()->isPlaying());

    // The idle player serves the next sound; players live under the persistent manager.
    AudioScript* again = AudioManager::Play(AudioConfig(clip.get()), false);
    EXPECT_EQ(again, player);
    EXPECT_EQ(manager().playerCount(), 1);
    EXPECT_EQ(player->transformCached()->parent(), manager().transformCached());
    EXPECT_EQ(player->sceneObject()->scene(), Engine::SceneManager::persistentScene());
}

TEST_F(AudioServiceTest, AConfigWithoutAClipPlaysNothing) {
    EXPECT_EQ(AudioManager::Play(AudioConfig(), false), nullptr);
    EXPECT_EQ(AudioManager::Play(std::shared_ptr<AudioConfig>(), false), nullptr);
    // The configs are rejected before a player is taken, so the pool has not even created one.
    EXPECT_EQ(manager().playerCount(), 0);
}

TEST_F(AudioServiceTest, PlayersFollowTheGlobalVolumesAtOnce) {
    auto clip = Clip(5);
    AudioScript* sound = AudioManager::Play(AudioConfig(clip.get(), AudioType::Sound, 0.5f), true);
    AudioScript* music = AudioManager::Play(AudioConfig(clip.get(), AudioType::Music, 0.25f), true);
    Step();
    EXPECT_FLOAT_EQ(heard(sound), 0.5f);
    EXPECT_FLOAT_EQ(heard(music), 0.25f);

    // No Step follows the volume changes from here on, so a player that only picked them up on its
    // next frame would fail.
    KilnDataMaster::soundVolume(0);
    EXPECT_TRUE(sound->AudioSource()->mute());
    EXPECT_EQ(heard(sound), 0);
    EXPECT_FALSE(music->AudioSource()->mute()) << "music follows its own volume";
    KilnDataMaster::musicVolume(0);
    EXPECT_TRUE(music->AudioSource()->mute());
    EXPECT_EQ(heard(music), 0);

    KilnDataMaster::soundVolume(1);
    EXPECT_FALSE(sound->AudioSource()->mute());
    EXPECT_FLOAT_EQ(heard(sound), 0.5f);
    EXPECT_TRUE(music->AudioSource()->mute());
    KilnDataMaster::musicVolume(0.8f);
    // The config's 0.25 times the global 0.8 gives 0.2; GetVolume reports the same product.
    EXPECT_FLOAT_EQ(heard(music), 0.2f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.2f);
}

TEST_F(AudioServiceTest, AMutedOneShotStillReturnsAtItsClipEnd) {
    auto clip = Clip(1);
    // Muted from the start, so the return to the pool must not depend on the sound being audible.
    KilnDataMaster::soundVolume(0);
    AudioScript* player = AudioManager::Play(AudioConfig(clip.get()), false);
    EXPECT_TRUE(player->AudioSource()->mute());
    RunFor(1.05);
    EXPECT_EQ(inUse(), 0);
}

TEST_F(AudioServiceTest, AFadeLongerThanTheClipFadesOverTheWholeClipAndStopsAtItsEnd) {
    auto clip = Clip(1);
    // The 3 s fade is cut to the 1 s clip. Halfway through, the volume lies between 0.2 and 0.8;
    // an uncut linear fade would have reached only 0.8 * 0.5 / 3, about 0.13, and would miss the
    // lower bound.
    AudioScript* player = AudioManager::PlayFadeIn(AudioConfig(clip.get(), AudioType::Sound, 0.8f), 3, false);
    EXPECT_EQ(player->AudioSource()->volume(), 0);
    RunFor(0.5);
    float halfway = player->AudioSource()->volume();
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    // 0.95 s in total, still inside the clip; the next 0.1 s passes its end.
    RunFor(0.45);
    EXPECT_EQ(inUse(), 1);
    RunFor(0.1);
    EXPECT_EQ(inUse(), 0) << "stopped when the clip ended, not when a 3 s fade would have";
}

TEST_F(AudioServiceTest, AShortFadeInReachesFullLoudnessAndTheClipStillEndsOnTime) {
    auto clip = Clip(2);
    // A player already playing may be faded in afresh.
    AudioScript* player = AudioManager::Play(AudioConfig(clip.get()), false);
    // Called on the player itself, so it is reused and no second one leaves the pool.
    player->PlayFadeIn(AudioConfig(clip.get(), AudioType::Sound, 0.6f), 0.5f, false);
    RunFor(0.55);
    EXPECT_FLOAT_EQ(player->AudioSource()->volume(), 0.6f);
    // 0.55 + 1.4 is 1.95 s, so the finished fade must neither end the 2 s clip early nor, after
    // the next 0.1 s, hold it open.
    RunFor(1.4);
    EXPECT_EQ(inUse(), 1);
    RunFor(0.1);
    EXPECT_EQ(inUse(), 0);
}

TEST_F(AudioServiceTest, ALoopPlaysUntilFadedOutOrStopped) {
    auto clip = Clip(0.5);
    Engine::Time::timeScale(0);
    AudioScript* loop = AudioManager::Play(AudioConfig(clip.get(), AudioType::Music), true);
    AudioScript* other = AudioManager::Play(AudioConfig(clip.get()), true);
    // Six times the clip's length, so a loop wrongly timed like a one-shot would be back by now.
    RunFor(3);
    EXPECT_EQ(inUse(), 2);
    EXPECT_TRUE(loop->AudioSource()->isPlaying());

    loop->FadeOut(1);
    // Halfway through the fade the player is quieter but still counts as in use; it goes back only
    // when the fade has ended.
    RunFor(0.5);
    EXPECT_GT(loop->AudioSource()->volume(), 0);
    EXPECT_LT(loop->AudioSource()->volume(), 1);
    EXPECT_EQ(inUse(), 2);
    RunFor(0.55);
    EXPECT_EQ(inUse(), 1);
    EXPECT_FALSE(loop->AudioSource()->isPlaying());

    other->Stop();
    EXPECT_EQ(inUse(), 0);
    // A second stop of a player already back must not put it on the idle stack twice, or two
    // later sounds would share it.
    other->Stop();
    EXPECT_EQ(manager().idleCount(), 2);
    // Two players are idle and three sounds start, so the third needs a new player. An idle player
    // listed twice would show up as two equal pointers.
    AudioScript* a = AudioManager::Play(AudioConfig(clip.get()), true);
    AudioScript* b = AudioManager::Play(AudioConfig(clip.get()), true);
    AudioScript* c = AudioManager::Play(AudioConfig(clip.get()), true);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
}

TEST_F(AudioServiceTest, AThreeDSoundFadesLinearlyBetweenItsDistances) {
    auto clip = Clip(5);
    // The listener's object keeps its default position and the sounds are placed along x, so x is
    // the distance.
    Engine::SceneObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    // Full loudness up to distance 1, silence from 10 on and a straight line between: at 5.5 the
    // gain is (10 - 5.5) / (10 - 1) = 0.5.
    struct Case {
        float x, expected;
    } cases[] = {{0.5f, 1}, {1, 1}, {5.5f, 0.5f}, {10, 0}, {14, 0}};
    for (auto& c : cases) {
        AudioScript* player = AudioManager::Play(AudioConfig(clip.get()).Positional({1, 10}),
                                                 Engine::Vector3{c.x, 0, 0}, false);
        Step();
        EXPECT_NEAR(heard(player), c.expected, 1e-5f) << "at distance " << c.x;
        player->Stop();
    }
    // A flat sound ignores the distance.
    AudioScript* flat = AudioManager::Play(AudioConfig(clip.get()), Engine::Vector3{14, 0, 0}, false);
    Step();
    EXPECT_FLOAT_EQ(heard(flat), 1);
}

TEST_F(AudioServiceTest, ADestroyedPlayerNoLongerHearsVolumeChanges) {
    auto clip = Clip(5);
    AudioScript* player = AudioManager::Play(AudioConfig(clip.get()), true);
    Engine::Object::DestroyImmediate(player->sceneObject());
    // Under the address sanitizer a call into the destroyed player would fail here.
    KilnDataMaster::soundVolume(0.5f);
    KilnDataMaster::soundVolume(1);
    // Destroying the player also released its looping voice, which would never have ended by
    // itself.
    EXPECT_EQ(backend->liveVoices(), 0u);
}

TEST_F(AudioServiceTest, AButtonWithTheClickSoundPlaysKilnFactorysClickOnEachClick) {
    const auto& click = KilnFactory::sfxButtonClick();
    // Without a clip nothing would play, and the counts below would fail for a reason that has
    // nothing to do with the button.
    ASSERT_TRUE(click && click->Clip()) << "the shipped settings asset names a click sound";
    auto* object = Engine::SceneObject::Create("Button");
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<UIButtonClickSound>();
    button->onClick().Invoke();
    ASSERT_EQ(inUse(), 1);
    EXPECT_EQ(manager().playerCount(), 1);
    EXPECT_EQ(backend->liveVoices(), 1u);
    button->onClick().Invoke();
    // No time has passed since the first click, so its player is still busy and the second click
    // needs another one.
    EXPECT_EQ(inUse(), 2);
}

}  // namespace
