/*
 * Replaces a channel count or frequency of 0 or less with 1 or 44100, so length() has no zero to
 * divide by.
 */
#include "engine/audio/AudioClip.h"

namespace Engine {

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency)
    : pcm_(std::move(samples)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 44100) {}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples()) / frequency_);
}

}  // namespace Engine
