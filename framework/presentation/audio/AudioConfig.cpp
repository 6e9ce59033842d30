/*
 * Binds the keys used in authored data to the private members, so renaming a key here cuts off
 * assets and templates already written with it.
 */
#include "framework/presentation/audio/AudioConfig.h"

namespace KilnFramework::Runtime {

void AudioConfig::Reflect(Engine::TypeBuilder<AudioConfig>& t) {
    t.Field("_clip", &AudioConfig::_clip)
        .Field("_type", &AudioConfig::_type)
        .Field("_is3D", &AudioConfig::_is3D)
        .Field("_distance", &AudioConfig::_distance)
        .Field("_volumeScale", &AudioConfig::_volumeScale);
}

}  // namespace KilnFramework::Runtime

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AudioConfig, "KilnFramework.Runtime.AudioConfig")
