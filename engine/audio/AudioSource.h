#pragma once
// Plays one clip at a time. Play time follows the engine's unscaled clock (sounds keep time at a
// game time scale of 0); a non-looping source stops playing once its clip's length has passed.
// The gain that reaches the backend is 0 when muted, else volume times the distance fade of a 3D
// source (see AudioRolloff.h, AudioListener.h), recomputed every frame while playing.
// The loop flag in effect is the one at Play. Disabling the source stops it; with playOnAwake
// an enabled source starts playing. Main thread.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

class AudioSource final : public Component {
public:
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    void clip(AudioClip* value) { clip_ = value; }
    float volume() const { return volume_; }
    void volume(float value);
    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void mute(bool value);
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }
    // 0: flat, heard alike everywhere; 1: fully positional.
    float spatialBlend() const { return spatialBlend_; }
    void spatialBlend(float value);
    float minDistance() const { return minDistance_; }
    void minDistance(float value) { minDistance_ = value < 0 ? 0 : value; }
    float maxDistance() const { return maxDistance_; }
    void maxDistance(float value) { maxDistance_ = value < 0 ? 0 : value; }
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void rolloffMode(AudioRolloffMode value) { rolloffMode_ = value; }

    // Starts the clip from its beginning (restarting it if it plays). Nothing without a clip or
    // while the source is not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip; 0 when stopped.
    float time() const;
    // What the listener hears now, 0..1.
    float gain() const;
    // The backend's id of the voice playing, 0 when none.
    int voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    bool usesFrameHooks() const override { return false; }

    // Once a frame (the audio system): ends finished sounds, follows distance and volume.
    static void UpdateAll();

    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip_)
            .Field("volume", &AudioSource::volume_)
            .Field("loop", &AudioSource::loop_)
            .Field("mute", &AudioSource::mute_)
            .Field("playOnAwake", &AudioSource::playOnAwake_)
            .Field("spatialBlend", &AudioSource::spatialBlend_)
            .Field("minDistance", &AudioSource::minDistance_)
            .Field("maxDistance", &AudioSource::maxDistance_)
            .Field("rolloffMode", &AudioSource::rolloffMode_);
    }

private:
    enum class State { Stopped, Playing, Paused };
    double elapsed() const;
    void Update();
    void PushGain();
    void Track(bool on);

    Ref<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;

    State state_ = State::Stopped;
    bool playingLoop_ = false;
    double startedAt_ = 0;  // unscaled time at which the clip would have started, pauses removed
    double pausedAt_ = 0;   // elapsed time when paused
    int voice_ = 0;
    int voiceGeneration_ = 0;
    float sentGain_ = -1;
    bool tracked_ = false;
};

}  // namespace Engine
