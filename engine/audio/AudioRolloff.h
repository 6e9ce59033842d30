#pragma once
// How a 3D sound fades with distance from the listener. Linear: full volume up to minDistance,
// then a straight fade to silence at maxDistance. Logarithmic: minDistance / distance beyond
// minDistance (the inverse-distance law), silent beyond maxDistance.
#include "engine/core/reflection/FieldTraits.h"

namespace Engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

// Loudness factor in [0, 1] at `distance`; a spatial blend of 0 (2D) ignores distance.
float AudioAttenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);
float AudioSpatialGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance,
                       float spatialBlend);

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::AudioRolloffMode, {Engine::AudioRolloffMode::Logarithmic, "Logarithmic"},
                  {Engine::AudioRolloffMode::Linear, "Linear"})
