#pragma once
// The silent backend of headless runs and tests: it remembers each live voice (clip, loop, gain,
// paused) so callers can see what would be heard.
#include <unordered_map>
#include "engine/audio/AudioBackend.h"

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
public:
    struct Voice {
        const AudioClip* clip = nullptr;
        bool loop = false;
        float gain = 0;
        bool paused = false;
    };

    const char* name() const override { return "null"; }
    int Start(const AudioClip& clip, bool loop, float gain) override;
    void Stop(int voice) override { voices_.erase(voice); }
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetGain(int voice, float gain) override;

    // The voice, or null once it was stopped.
    const Voice* Find(int voice) const;
    size_t liveVoices() const { return voices_.size(); }

private:
    std::unordered_map<int, Voice> voices_;
    int next_ = 1;
};

}  // namespace Engine
