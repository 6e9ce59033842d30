#pragma once
// What a sound is: its clip, which global volume it follows, flat or positional with the
// distances of its linear fade, and its share of the global volume. A plain record, authored
// inside settings assets and templates:
//   {"_clip": {"asset": "audio/click"}, "_type": "Sound", "_volumeScale": 0.6}
//   {"_clip": {"asset": "audio/buzz"}, "_is3D": true, "_distance": [2, 14]}
// Copies share the clip, which Resources owns for the run. Main thread.
#include "engine/audio/AudioClip.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Object.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/presentation/audio/AudioType.h"

namespace KilnFramework::Runtime {

class AudioConfig {
public:
    AudioConfig() = default;
    explicit AudioConfig(Engine::AudioClip* clip, AudioType type = AudioType::Sound, float volumeScale = 1)
        : _clip(clip), _type(type), _volumeScale(volumeScale) {}

    // None when the clip was never set (or its asset is gone).
    Engine::AudioClip* Clip() const { return _clip.get(); }
    AudioType Type() const { return _type; }
    bool Is3D() const { return _is3D; }
    // x: full loudness up to this distance; y: silent from this distance on.
    Engine::Vector2 Distance() const { return _distance; }
    float VolumeScale() const { return _volumeScale; }

    AudioConfig& Positional(Engine::Vector2 distance) {
        _is3D = true;
        _distance = distance;
        return *this;
    }

    static void Reflect(Engine::TypeBuilder<AudioConfig>& t);

private:
    Engine::Ref<Engine::AudioClip> _clip;
    AudioType _type = AudioType::Sound;
    bool _is3D = false;
    Engine::Vector2 _distance{1, 10};
    float _volumeScale = 1;
};

}  // namespace KilnFramework::Runtime
