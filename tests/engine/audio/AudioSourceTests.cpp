/*
 * Plays clips through AudioSource components on a null backend and checks the resulting voices:
 * their gain, pause and loop flags, and when they are released. A test configures a source, starts
 * it, advances frames with Step or RunFor, then compares the source's own state with the voice the
 * backend holds for it. Time::timeScale is static state, so tests that stop it set it back to 1 at
 * the end.
 */
#include <gtest/gtest.h>
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/objects/Transform.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace Engine;

namespace {
class AudioSourceTest : public TestSupport::AudioFixture {};
}  // namespace

TEST(AudioRolloffTest, LinearFadeBetweenMinAndMaxDistance) {
    struct Case {
        float distance, blend, expected;
    } cases[] = {
        {0, 1, 1},  {1, 1, 1},  {5.5f, 1, 0.5f}, {9, 1, 1.0f / 9},
        {10, 1, 0}, {25, 1, 0}, {25, 0, 1},      {10, 0.5f, 0.5f},
    };
    // Gain falls linearly from 1 at the near limit to 0 at the far one, so 5.5 gives (10 - 5.5) /
    // 9 = 0.5. The blend then mixes that with full gain: 0 at distance 10 with blend 0.5 gives
    // 0.5.
    for (auto& c : cases)
        EXPECT_NEAR(AudioSpatialGain(AudioRolloffMode::Linear, 1, 10, c.distance, c.blend), c.expected, 1e-5f)
            << "distance " << c.distance << " blend " << c.blend;
}

TEST_F(AudioSourceTest, ThreeDSourceFollowsItsDistanceFromTheListener) {
    auto clip = Clip(5);
    AudioSource* s = Source(clip.get(), true);
    s->spatialBlend(1);
    s->rolloffMode(AudioRolloffMode::Linear);
    s->minDistance(1);
    s->maxDistance(10);
    s->volume(0.8f);
    auto* ears = SceneObject::Create("Camera");
    ears->AddComponent<AudioListener>();
    // The camera sits back in depth; only the distance in the play plane counts.
    ears->transform()->position({0, 0, -10});
    s->transform()->position({0.5f, 0, 0});
    s->Play();
    Step();
    EXPECT_NEAR(VoiceOf(s)->gain, 0.8f, 1e-5f);
    // Distance 4 leaves 6 of the 9 units of falloff. The earlier 0.5 was under the minimum
    // distance, so it kept the full volume of 0.8.
    s->transform()->position({4, 0, 0});
    Step();
    EXPECT_NEAR(VoiceOf(s)->gain, 0.8f * 6 / 9, 1e-5f);
    s->transform()->position({0, -12, 0});
    Step();
    EXPECT_EQ(VoiceOf(s)->gain, 0);
    // No Step follows, so the setter itself has to bring the voice's gain up to date.
    s->spatialBlend(0);
    EXPECT_NEAR(VoiceOf(s)->gain, 0.8f, 1e-5f) << "a flat source ignores distance";
}

TEST_F(AudioSourceTest, OneShotPlaysForItsClipLengthInUnscaledTime) {
    auto clip = Clip(2);
    AudioSource* s = Source(clip.get());
    Time::timeScale(0);
    s->Play();
    ASSERT_NE(VoiceOf(s), nullptr);
    EXPECT_TRUE(s->isPlaying());
    RunFor(1.9);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 1.9f, 0.02f);
    // Keep the id while the voice is alive; the backend is asked about it again after the end.
    int voice = s->voice();
    RunFor(0.2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(backend->Find(voice), nullptr) << "the finished voice is released";
    Time::timeScale(1);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndPauseHoldsItsTime) {
    auto clip = Clip(1);
    AudioSource* s = Source(clip.get(), true);
    s->Play();
    RunFor(2.5);
    EXPECT_TRUE(s->isPlaying());
    // 2.5 seconds through a one-second clip wraps twice and leaves 0.5.
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    EXPECT_TRUE(VoiceOf(s)->loop);
    s->Pause();
    RunFor(3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(VoiceOf(s)->paused);
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    s->UnPause();
    RunFor(0.25);
    EXPECT_NEAR(s->time(), 0.75f, 0.02f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend->liveVoices(), 0u);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    auto clip = Clip(3);
    AudioSource* s = Source(clip.get());
    s->volume(0.6f);
    s->mute(true);
    s->Play();
    EXPECT_EQ(VoiceOf(s)->gain, 0);
    RunFor(1);
    EXPECT_TRUE(s->isPlaying());
    s->mute(false);
    EXPECT_NEAR(VoiceOf(s)->gain, 0.6f, 1e-6f);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisableStop) {
    auto clip = Clip(3);
    auto* placed = SceneObject::Create("Placed");
    auto* p = placed->AddComponent<AudioSource>();
    EXPECT_FALSE(p->isPlaying()) << "no clip: nothing to play";
    p->enabled(false);
    p->clip(clip.get());
    // Enabling again with a clip set starts playback without a call to Play.
    p->enabled(true);
    EXPECT_TRUE(p->isPlaying());
    placed->SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(backend->liveVoices(), 0u);
}

TEST_F(AudioSourceTest, VolumeFadeRunsOnUnscaledTimeAndEndsWithTheSource) {
    auto clip = Clip(5);
    AudioSource* s = Source(clip.get(), true);
    s->volume(0);
    s->Play();
    Time::timeScale(0);
    // SetUpdate(true) puts the tween on unscaled time; with the time scale at 0 it would otherwise
    // stand still.
    Tween fade = AudioTweens::Fade(s, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    RunFor(0.25);
    EXPECT_NEAR(s->volume(), 0.5f, 0.05f);
    EXPECT_NEAR(VoiceOf(s)->gain, s->volume(), 1e-6f) << "the device follows the fade";
    RunFor(0.3);
    EXPECT_EQ(s->volume(), 1);
    EXPECT_FALSE(fade.IsActive());
    Tween out = AudioTweens::Fade(s, 0, 1).SetUpdate(true);
    // Only 0.4 of the fade's one second passes in total, so it cannot have ended by finishing.
    RunFor(0.2);
    Object::DestroyImmediate(s->sceneObject());
    RunFor(0.2);
    EXPECT_FALSE(out.IsActive()) << "destroying the source kills its fade";
    Time::timeScale(1);
}
