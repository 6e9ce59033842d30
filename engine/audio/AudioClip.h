#pragma once
// A sound held in memory as signed 16-bit PCM, interleaved by channel. Clips come from WAV or
// OGG files or are synthesised from a short description (see SoundSynth.h); a clip whose file
// is missing is empty: it has length 0 and plays silence. Clips are assets, owned by Resources
// for the run (content names them as {"asset": "audio/pop"}). Main thread.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/core/content/Asset.h"

namespace Engine {

class AudioClip final : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::vector<int16_t> samples, int channels, int frequency);

    // Seconds of sound.
    float length() const;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    size_t samples() const { return channels_ > 0 ? pcm_.size() / static_cast<size_t>(channels_) : 0; }
    const std::vector<int16_t>& pcm() const { return pcm_; }
    bool empty() const { return pcm_.empty(); }

private:
    std::vector<int16_t> pcm_;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace Engine
