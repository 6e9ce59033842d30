#pragma once
// Where audio sources send their sound. A backend plays voices (one clip each) at a gain the
// source computes; it keeps no timing of its own: the sources follow their play time on the
// engine's unscaled clock, so headless runs and a real device agree on when a sound ends.
// The null backend is installed by default; MixerAudioBackend::Open() switches to the device.
// Main thread.
#include <memory>

namespace Engine {

class AudioClip;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts a voice playing `clip` from its beginning at `gain` (0..1); answers its id, 0 when
    // nothing could be started.
    virtual int Start(const AudioClip& clip, bool loop, float gain) = 0;
    // Calls with an id that has already ended are ignored.
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
};

namespace AudioBackend {
IAudioBackend& Current();
// Replaces the backend; null installs the null backend. Voices of the old backend end with it,
// so call this before sounds play (at start-up).
void Install(std::unique_ptr<IAudioBackend> backend);
// Counts installs, so a source can tell that its voice id belongs to a replaced backend.
int generation();
}  // namespace AudioBackend

}  // namespace Engine
