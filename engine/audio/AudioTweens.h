#pragma once
// Volume fades through the tween library, tied to the source: destroying it kills the fade.
// The fade starts from the volume the source has when the tween starts (its first update);
// set the volume first (volume(0)) to fade in from silence. Eases and update settings are the
// tween's own: AudioTweens::Fade(source, 1, 0.5f).SetUpdate(true) runs on unscaled time.
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace Engine::AudioTweens {

Tween Fade(AudioSource* source, float endVolume, float duration);

}  // namespace Engine::AudioTweens
