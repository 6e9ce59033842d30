/*
 * Keeps the enabled listeners in the order they were enabled, so current() is the one enabled
 * longest. Disabling it passes the role to the next in line.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
void Remove(AudioListener* l) {
    auto& list = Enabled();
    // Erasing a listener that is not in the list does nothing, so the destructor may follow
    // OnDisable.
    list.erase(std::remove(list.begin(), list.end(), l), list.end());
}
}  // namespace

AudioListener::~AudioListener() {
    Remove(this);
}

AudioListener* AudioListener::current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    Remove(this);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::AudioListener, "Engine.AudioListener")
