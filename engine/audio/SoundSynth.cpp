#include "engine/audio/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Engine::SoundSynth {

namespace {
enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    float startHz = 440, endHz = 440;
    float duration = 0.1f, attack = 0.005f, release = 0.05f;
    float tremoloHz = 0, tremoloDepth = 0;
    float volume = 0.8f;
    int sampleRate = 22050;
};

// Reads a number in [lo, hi] or keeps the default, reporting the bad value.
void Number(const nlohmann::json& d, const char* key, float& out, float lo, float hi,
            const std::string& file) {
    auto it = d.find(key);
    if (it == d.end()) return;
    if (it->is_number() && it->get<float>() >= lo && it->get<float>() <= hi)
        out = it->get<float>();
    else
        Debug::LogError(file + ": \"" + key + "\" must be a number in [" + std::to_string(lo) + ", " +
                        std::to_string(hi) + "]");
}

void Pair(const nlohmann::json& d, const char* key, float& a, float& b, float lo, float hi,
          const std::string& file) {
    auto it = d.find(key);
    if (it == d.end()) return;
    if (it->is_number() && it->get<float>() >= lo && it->get<float>() <= hi) {
        a = b = it->get<float>();
        return;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        float x = (*it)[0].get<float>(), y = (*it)[1].get<float>();
        if (x >= lo && x <= hi && y >= lo && y <= hi) {
            a = x;
            b = y;
            return;
        }
    }
    Debug::LogError(file + ": \"" + key + "\" must be a number or [start, end]");
}

Voice Parse(const nlohmann::json& d, const std::string& file) {
    Voice v;
    if (auto it = d.find("wave"); it != d.end()) {
        static const std::pair<const char*, Wave> names[] = {{"sine", Wave::Sine},
                                                             {"square", Wave::Square},
                                                             {"saw", Wave::Saw},
                                                             {"triangle", Wave::Triangle},
                                                             {"noise", Wave::Noise}};
        bool known = false;
        for (auto& [n, w] : names)
            if (it->is_string() && it->get<std::string>() == n) {
                v.wave = w;
                known = true;
            }
        if (!known) Debug::LogError(file + ": unknown \"wave\" " + it->dump() + ", using sine");
    }
    Pair(d, "frequency", v.startHz, v.endHz, 1, 20000, file);
    Number(d, "duration", v.duration, 0.001f, 10, file);
    Number(d, "attack", v.attack, 0, 10, file);
    Number(d, "release", v.release, 0, 10, file);
    Pair(d, "tremolo", v.tremoloHz, v.tremoloDepth, 0, 100, file);
    v.tremoloDepth = Mathf::Clamp01(v.tremoloDepth);
    Number(d, "volume", v.volume, 0, 1, file);
    float rate = static_cast<float>(v.sampleRate);
    Number(d, "sampleRate", rate, 8000, 96000, file);
    v.sampleRate = static_cast<int>(rate);
    return v;
}

float Oscillator(Wave wave, double phase, uint32_t& noise) {
    double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(f * 2 * M_PI));
        case Wave::Square:
            return f < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2 * f - 1);
        case Wave::Triangle:
            return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // fixed LCG: repeatable output
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}
}  // namespace

std::unique_ptr<AudioClip> Generate(const nlohmann::json& description, const std::string& file) {
    if (!description.is_object()) {
        Debug::LogError(file + ": a sound description must be an object");
        return nullptr;
    }
    Voice v = Parse(description, file);
    const size_t frames = static_cast<size_t>(v.duration * v.sampleRate);
    std::vector<int16_t> pcm(frames);
    const double ratio = v.endHz / v.startHz;
    double phase = 0;
    uint32_t noise = 0x5eed;
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / v.sampleRate;
        double hz = v.startHz * std::pow(ratio, t / v.duration);
        phase += hz / v.sampleRate;
        float envelope = 1;
        if (v.attack > 0 && t < v.attack) envelope = static_cast<float>(t / v.attack);
        double left = v.duration - t;
        if (v.release > 0 && left < v.release)
            envelope = std::min(envelope, static_cast<float>(left / v.release));
        float tremolo =
            1 - v.tremoloDepth * 0.5f * (1 - static_cast<float>(std::cos(2 * M_PI * v.tremoloHz * t)));
        float s = Oscillator(v.wave, phase, noise) * envelope * tremolo * v.volume;
        pcm[i] = static_cast<int16_t>(Mathf::Clamp(s, -1.0f, 1.0f) * 32767.0f);
    }
    return std::make_unique<AudioClip>(std::move(pcm), 1, v.sampleRate);
}

}  // namespace Engine::SoundSynth
