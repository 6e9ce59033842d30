#pragma once
// Plays voices on SDL2_mixer channels. Clips become mixer chunks on first use (converted to the
// device format by the mixer) and stay cached until the backend closes. Channels are added when
// every one is busy.
#include <SDL_mixer.h>
#include <cstdint>
#include <unordered_map>
#include <vector>
#include "engine/audio/AudioBackend.h"

namespace Engine {

class MixerAudioBackend final : public IAudioBackend {
public:
    // Opens the audio device and installs the mixer backend. Without a device (no sound card, a
    // server) it logs one line, keeps the null backend and answers false.
    static bool Open();

    ~MixerAudioBackend() override;
    const char* name() const override { return "mixer"; }
    int Start(const AudioClip& clip, bool loop, float gain) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetGain(int voice, float gain) override;

private:
    MixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // The channel still playing `voice`, or -1 when it ended or the channel moved on.
    int ChannelOf(int voice) const;

    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::unordered_map<int, int> voiceChannel_;
    std::vector<int> channelVoice_;
    int next_ = 1;
};

}  // namespace Engine
