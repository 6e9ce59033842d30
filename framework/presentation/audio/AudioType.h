#pragma once
// Which global volume of KilnDataMaster a sound follows.
#include <cstdint>
#include "engine/core/reflection/FieldTraits.h"

namespace KilnFramework::Runtime {

enum class AudioType : int32_t { Sound = 0, Music = 1 };

}  // namespace KilnFramework::Runtime

ENGINE_ENUM_NAMES(KilnFramework::Runtime::AudioType, {KilnFramework::Runtime::AudioType::Sound, "Sound"},
                  {KilnFramework::Runtime::AudioType::Music, "Music"})
