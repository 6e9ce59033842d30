#pragma once
// One audio player: plays one AudioConfig at a time through the engine's AudioSource on its own
// object. Its loudness is always the config's volume scale times the global sound or music
// volume of KilnDataMaster, and follows changes of those volumes at once (0 mutes the source).
// A one-shot returns the player to AudioManager's pool when its clip ends; a loop plays until
// Stop or FadeOut. Timers and fades run on unscaled time, so they keep going at time scale 0.
//
// Players are made and owned by AudioManager's pool and live under the persistent manager. A
// caller may keep the player it got from AudioManager::Play to stop or fade it, but only until it
// stops: then it is the pool's again and may already play another sound. The config is copied,
// so the caller's config may go away while it plays. Main thread.
#include <optional>
#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/core/data/KilnValue.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/presentation/audio/AudioConfig.h"

namespace KilnFramework::Runtime {

class AudioScript : public CachedComponent {
public:
    // The AudioSource on this object, fetched on first use.
    Engine::AudioSource* AudioSource();

    // Starts the clip at full set loudness; without `loop` the player stops when the clip ends.
    void Play(const AudioConfig& config, bool loop);
    // Starts the clip rising from silence over min(fadeDuration, clip length).
    void PlayFadeIn(const AudioConfig& config, float fadeDuration, bool loop);
    // Falls to silence over `duration`, then stops.
    void FadeOut(float duration);
    // Stops and returns the player to the pool (nothing when it is already back).
    void Stop();
    // The target loudness: volume scale × the global volume of the config's type; 0 before the
    // first sound.
    float GetVolume() const;
    // What plays or played last; none on a player that never played.
    const AudioConfig* config() const { return _config ? &*_config : nullptr; }

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<AudioScript>& t) { t.Base<CachedComponent>(); }

private:
    void Construct(const AudioConfig& config, bool loop);
    void KilnValue_EventValueChanged(float value);
    void UpdateVolume();
    void StopAtClipEnd(float delay);

    std::optional<AudioConfig> _config;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Tween _tween;
    // The volumes this player listens to; the data block keeps them for the whole process.
    KilnValue<float>* _soundVolumeValue = nullptr;
    KilnValue<float>* _musicVolumeValue = nullptr;
};

}  // namespace KilnFramework::Runtime
