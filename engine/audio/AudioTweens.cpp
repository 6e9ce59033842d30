/*
 * Gives the tween the source's own volume getter and setter, so each value written is clamped to
 * 0..1 and a changed gain reaches the voice.
 */
#include "engine/audio/AudioTweens.h"

namespace Engine::AudioTweens {

namespace {
float GetVolume(AudioSource& s) {
    return s.volume();
}
void SetVolume(AudioSource& s, float v) {
    s.volume(v);
}
}  // namespace

Tween Fade(AudioSource* source, float endVolume, float duration) {
    return Tweens::ToOn<float, AudioSource>(source, &GetVolume, &SetVolume, endVolume, duration);
}

}  // namespace Engine::AudioTweens
