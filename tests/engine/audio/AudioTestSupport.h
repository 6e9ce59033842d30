#pragma once
// An engine fixture with a fresh null audio backend and helpers to make clips and sources.
#include <memory>
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/objects/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace TestSupport {

class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        auto b = std::make_unique<Engine::NullAudioBackend>();
        backend = b.get();
        Engine::AudioBackend::Install(std::move(b));
        EngineFixture::SetUp();
    }

    // A mono clip of `seconds` at 1 kHz.
    static std::unique_ptr<Engine::AudioClip> Clip(double seconds) {
        return std::make_unique<Engine::AudioClip>(
            std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 100), 1, 1000);
    }
    Engine::AudioSource* Source(Engine::AudioClip* clip, bool loop = false) {
        auto* s = Engine::SceneObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
        s->clip(clip);
        s->loop(loop);
        return s;
    }
    const Engine::NullAudioBackend::Voice* VoiceOf(const Engine::AudioSource* s) const {
        return backend->Find(s->voice());
    }

    Engine::NullAudioBackend* backend = nullptr;
};

}  // namespace TestSupport
