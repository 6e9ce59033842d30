/*
 * Keeps the one backend in use in a slot that first use fills with the null backend, and counts
 * replacements so that voice ids from an earlier one can be recognised.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace Engine::AudioBackend {

namespace {
std::unique_ptr<IAudioBackend>& Slot() {
    static std::unique_ptr<IAudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
int s_generation = 0;
}  // namespace

IAudioBackend& Current() {
    return *Slot();
}

void Install(std::unique_ptr<IAudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++s_generation;
}

int generation() {
    return s_generation;
}

}  // namespace Engine::AudioBackend
