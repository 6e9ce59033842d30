/*
 * Drives one AudioSource through the life of a sound. Construct loads the config into the source
 * and starts it; after that the single _tween slot holds whatever is pending: the end-of-clip
 * timer, a fade-in or a fade-out. The slot is killed before it is refilled, so an older timer
 * cannot end a newer sound. The timer and the fade-out both finish in Stop, which returns the
 * player to the pool, while volume events recompute the loudness from the stored config.
 */
#include "framework/presentation/audio/AudioScript.h"

#include <algorithm>
#include "engine/audio/AudioTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/data/KilnDataMaster.h"
#include "framework/presentation/audio/AudioManager.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AudioScript, "KilnFramework.Runtime.AudioScript")

namespace KilnFramework::Runtime {

Engine::AudioSource* AudioScript::AudioSource() {
    if (!_audioSource) _audioSource = GetComponent<Engine::AudioSource>();
    return _audioSource.get();
}

void AudioScript::Awake() {
    if (Engine::AudioSource* source = AudioSource()) source->rolloffMode(Engine::AudioRolloffMode::Linear);
    // Living under the manager lets the player outlast scene loads with it.
    if (AudioManager* manager = AudioManager::instance())
        transformCached()->SetParent(manager->transformCached(), true);
    _soundVolumeValue = &KilnDataMaster::soundVolumeValue();
    _musicVolumeValue = &KilnDataMaster::musicVolumeValue();
    _soundVolumeValue->eventValueChanged.Subscribe({this, &AudioScript::KilnValue_EventValueChanged});
    _musicVolumeValue->eventValueChanged.Subscribe({this, &AudioScript::KilnValue_EventValueChanged});
}

void AudioScript::OnDestroy() {
    _tween.Kill();
    // The volumes outlive every player; a destroyed player must not be called again.
    if (_soundVolumeValue)
        _soundVolumeValue->eventValueChanged.Unsubscribe({this, &AudioScript::KilnValue_EventValueChanged});
    if (_musicVolumeValue)
        _musicVolumeValue->eventValueChanged.Unsubscribe({this, &AudioScript::KilnValue_EventValueChanged});
}

// A scale of 0.6 with a global volume of 0.5 gives 0.3.
float AudioScript::GetVolume() const {
    if (!_config) return 0;
    float global =
        _config->Type() == AudioType::Music ? KilnDataMaster::musicVolume() : KilnDataMaster::soundVolume();
    return _config->VolumeScale() * global;
}

void AudioScript::KilnValue_EventValueChanged(float) {
    UpdateVolume();
}

void AudioScript::UpdateVolume() {
    Engine::AudioSource* source = AudioSource();
    // The volumes can change while a player is idle and has had no sound yet.
    if (!_config || !source) return;
    float v = GetVolume();
    source->mute(v <= 0);
    source->volume(v);
}

void AudioScript::Construct(const AudioConfig& config, bool loop) {
    // Stored first, because UpdateVolume below reads the type and scale from it.
    _config = config;
    Engine::AudioSource* source = AudioSource();
    if (!source) return;
    source->clip(config.Clip());
    source->loop(loop);
    source->minDistance(config.Distance().x);
    source->maxDistance(config.Distance().y);
    source->spatialBlend(config.Is3D() ? 1.0f : 0.0f);
    UpdateVolume();
    source->Play();
}

void AudioScript::StopAtClipEnd(float delay) {
    // A negative delay is raised to 0. The callback captures this, which is why OnDestroy kills
    // the tween.
    _tween = Engine::Tweens::DelayedCall(std::max(delay, 0.0f), [this] { Stop(); });
    _tween.SetTarget(this);
}

void AudioScript::Play(const AudioConfig& config, bool loop) {
    Construct(config, loop);
    // Drops the timer or fade of an earlier sound on this player; left running, it would cut the
    // new one short.
    _tween.Kill();
    if (loop) return;
    StopAtClipEnd(config.Clip() ? config.Clip()->length() : 0);
}

void AudioScript::PlayFadeIn(const AudioConfig& config, float fadeDuration, bool loop) {
    Construct(config, loop);
    Engine::AudioSource* source = AudioSource();
    const float length = config.Clip() ? config.Clip()->length() : 0;
    // The fade never outlasts the clip. A 3 s clip with a 1 s fade leaves 2 s for the stop timer;
    // a 1 s clip with a 2 s fade rises over 1 s and leaves 0.
    const float fade = std::min(fadeDuration, length);
    _tween.Kill();
    if (!source) return;
    // Construct has already set the full loudness, so it is lowered here before the rise begins.
    source->volume(0);
    _tween = Engine::AudioTweens::Fade(source, GetVolume(), fade).SetUpdate(true);
    _tween.OnComplete([this, loop, length, fade] {
        _tween.Kill();
        if (!loop) StopAtClipEnd(length - fade);
    });
}

void AudioScript::FadeOut(float duration) {
    _tween.Kill();
    Engine::AudioSource* source = AudioSource();
    if (!source) return;
    // The fall starts from the target loudness, even when it interrupts a fade-in.
    source->volume(GetVolume());
    _tween = Engine::AudioTweens::Fade(source, 0, duration).SetUpdate(true);
    _tween.OnComplete([this] { Stop(); });
}

void AudioScript::Stop() {
    // Killed before the player goes back, so nothing pending can reach its next sound.
    _tween.Kill();
    if (Engine::AudioSource* source = AudioSource()) source->Stop();
    AudioManager::ReturnPool(this);
}

}  // namespace KilnFramework::Runtime
