/*
 * Makes no sound: Start records a voice under a fresh number, and the other calls edit or look up
 * that record, ignoring unknown numbers.
 */
#include "engine/audio/NullAudioBackend.h"

namespace Engine {

int NullAudioBackend::Start(const AudioClip& clip, bool loop, float gain) {
    int id = next_++;
    // Keeps the clip's address, not a copy, so the pointer is good only while the clip lives.
    voices_[id] = Voice{&clip, loop, gain, false};
    return id;
}

void NullAudioBackend::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullAudioBackend::SetGain(int voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace Engine
