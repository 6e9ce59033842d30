/*
 * Computes the distance fade, then blends it with full volume: an attenuation of 0.2 at blend 0.5
 * gives 0.6.
 */
#include "engine/audio/AudioRolloff.h"

#include "engine/core/math/Mathf.h"

namespace Engine {

float AudioAttenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    // Here distance lies strictly between the two limits, so the divisor is positive. With limits
    // 1 and 5, distance 4 gives 0.25.
    if (mode == AudioRolloffMode::Linear) return (maxDistance - distance) / (maxDistance - minDistance);
    return minDistance > 0 ? minDistance / distance : 0;
}

float AudioSpatialGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance,
                       float spatialBlend) {
    float blend = Mathf::Clamp01(spatialBlend);
    return Mathf::LerpUnclamped(1, AudioAttenuation(mode, minDistance, maxDistance, distance), blend);
}

}  // namespace Engine
