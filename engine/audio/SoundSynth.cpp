/*
 * Builds a mono 16-bit clip from a JSON description. Each voice is parsed into a settings record
 * with its defaults already filled in, then rendered as one gliding tone or a run of notes. Voices
 * are added into a shared float buffer from frame 0, and only the finished sum is clamped and
 * converted to integers. One noise state is passed through the whole render, so the order of
 * voices and notes is part of what makes the output repeatable.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>
#include "engine/core/content/JsonValues.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/math/Mathf.h"

namespace Engine::SoundSynth {

namespace {
// A description is small text that could ask for hours of sound: a clip is made of at most
// kMaxVoices voices of at most kMaxSeconds each, and a list of bad notes fills few log lines.
constexpr float kMaxSeconds = 120;
constexpr size_t kMaxVoices = 16;
constexpr int kReportedNotes = 8;
}  // namespace

namespace {
enum class Wave { Sine, Square, Saw, Triangle, Noise };

// The initial values here are the defaults a description gets for missing or refused keys, since
// the parsing helpers leave a field untouched unless they accept its value.
struct Voice {
    Wave wave = Wave::Sine;
    float startHz = 440, endHz = 440;
    float duration = 0.1f, attack = 0.005f, release = 0.05f;
    float tremoloHz = 0, tremoloDepth = 0;
    float volume = 0.8f;
    int sampleRate = 22050;
    std::vector<std::pair<float, float>> notes;  // (hz, seconds); hz 0 rests
};

// Reads a number in [lo, hi] or keeps the default, reporting the bad value.
void Number(const nlohmann::json& d, const char* key, float& out, float lo, float hi,
            const std::string& file) {
    auto it = d.find(key);
    if (it == d.end()) return;
    // NumberFits comes first so that get is not called on a value of another type. Both ends of
    // the range are accepted.
    if (NumberFits<float>(*it) && it->get<float>() >= lo && it->get<float>() <= hi)
        out = it->get<float>();
    else
        Debug::LogError(file + ": \"" + key + "\" must be a number in [" + std::to_string(lo) + ", " +
                        std::to_string(hi) + "]");
}

// Accepts one number for both values or a list of two. Both outputs change together or not at all:
// [440, 99999] for a frequency keeps both defaults and logs an error.
void Pair(const nlohmann::json& d, const char* key, float& a, float& b, float lo, float hi,
          const std::string& file) {
    auto it = d.find(key);
    if (it == d.end()) return;
    if (NumberFits<float>(*it) && it->get<float>() >= lo && it->get<float>() <= hi) {
        a = b = it->get<float>();
        return;
    }
    if (it->is_array() && it->size() == 2 && NumberFits<float>((*it)[0]) && NumberFits<float>((*it)[1])) {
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
        if (!known)
            Debug::LogError(file + ": unknown \"wave\" " + LogText::Excerpt(it->dump(), 80) + ", using sine");
    }
    Pair(d, "frequency", v.startHz, v.endHz, 1, 20000, file);
    Number(d, "duration", v.duration, 0.001f, 10, file);
    Number(d, "attack", v.attack, 0, 10, file);
    Number(d, "release", v.release, 0, 10, file);
    // The range 0 to 100 is meant for the rate, yet the helper applies it to both values, so the
    // depth is clamped to 1 afterwards. A lone number sets both: 5 gives 5 Hz at full depth.
    Pair(d, "tremolo", v.tremoloHz, v.tremoloDepth, 0, 100, file);
    v.tremoloDepth = Mathf::Clamp01(v.tremoloDepth);
    Number(d, "volume", v.volume, 0, 1, file);
    // Goes through a float because Number writes floats; a fraction is cut off, so 22050.7 becomes
    // 22050.
    float rate = static_cast<float>(v.sampleRate);
    Number(d, "sampleRate", rate, 8000, 96000, file);
    v.sampleRate = static_cast<int>(rate);
    if (auto it = d.find("notes"); it != d.end()) {
        if (!it->is_array()) Debug::LogError(file + ": \"notes\" must be a list of [hz, seconds]");
        float total = 0;
        int bad = 0;
        // A value that is not a list has been reported above and is replaced by an empty one, so
        // the loop does nothing.
        for (const auto& note : it->is_array() ? *it : nlohmann::json::array()) {
            bool ok = note.is_array() && note.size() == 2 && NumberFits<float>(note[0]) &&
                      NumberFits<float>(note[1]);
            float hz = ok ? note[0].get<float>() : 0, seconds = ok ? note[1].get<float>() : 0;
            if (ok && (hz == 0 || (hz >= 1 && hz <= 20000)) && seconds > 0 && seconds <= 10) {
                // The running total includes the note at hand. Twelve notes of 10 seconds reach
                // 120 and are kept; a thirteenth makes 130 and ends the list, so even a short note
                // after it is dropped.
                if ((total += seconds) > kMaxSeconds) {
                    Debug::LogError(file + ": the notes after " + std::to_string(static_cast<int>(kMaxSeconds)) +
                                    " seconds are skipped");
                    break;
                }
                v.notes.emplace_back(hz, seconds);
            } else if (++bad <= kReportedNotes) {
                Debug::LogError(file + ": note " + LogText::Excerpt(note.dump(), 80) +
                                " skipped: [hz (0 or 1 to 20000), seconds (up to 10)]" +
                                (bad == kReportedNotes ? "; further bad notes are skipped silently" : ""));
            }
        }
    }
    return v;
}

// The phase counts cycles, and its fractional part is the position within one cycle. Results lie
// in [-1, 1].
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
            // Rises from -1 at 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
            return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Wave::Noise:
            // Noise ignores the phase and advances the caller's state by one step per sample. The
            // top 24 bits, divided by 2^23 and less 1, give a value from -1 up to just under 1.
            noise = noise * 1664525u + 1013904223u;  // fixed LCG: repeatable output
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}
}  // namespace

namespace {
// Adds one tone of `duration` seconds from `startHz` gliding to `endHz`, `offset` frames into
// `mix`, which grows to hold it.
void AddTone(const Voice& v, float startHz, float endHz, float duration, size_t offset, int rate,
             std::vector<float>& mix, uint32_t& noise) {
    const size_t frames = static_cast<size_t>(duration * rate);
    if (mix.size() < offset + frames) mix.resize(offset + frames, 0);
    // Parsed frequencies are at least 1 Hz and rests never get here, so the division is by a
    // positive number.
    const double ratio = endHz / startHz;
    // A steady pitch and no tremolo (every note, most effects) skip their per-sample pow and cos;
    // the samples are the same bits either way.
    const bool glides = ratio != 1, wobbles = v.tremoloDepth != 0;
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        // Equal times multiply the pitch by equal factors: a glide from 440 to 880 Hz is at about
        // 622 Hz halfway, not 660.
        double hz = glides ? startHz * std::pow(ratio, t / duration) : startHz;
        // The phase is summed sample by sample because the pitch may change; computing it as hz *
        // t would give the wrong pitch during a glide.
        phase += hz / rate;
        float envelope = 1;
        if (v.attack > 0 && t < v.attack) envelope = static_cast<float>(t / v.attack);
        double left = duration - t;
        // Taking the smaller of the two fades lets them overlap in a short tone. With the default
        // attack and release, a tone of 0.02 seconds is down to 0.3 at 0.005 seconds, where the
        // attack ends, and never reaches full level.
        if (v.release > 0 && left < v.release)
            envelope = std::min(envelope, static_cast<float>(left / v.release));
        // The factor starts at 1 and dips to 1 - depth half a wobble later; a depth of 0.4 swings
        // between 1 and 0.6.
        float tremolo =
            wobbles ? 1 - v.tremoloDepth * 0.5f * (1 - static_cast<float>(std::cos(2 * M_PI * v.tremoloHz * t)))
                    : 1.0f;
        // Adds rather than assigns, because earlier voices may already have written to these
        // frames.
        mix[offset + i] += Oscillator(v.wave, phase, noise) * envelope * tremolo * v.volume;
    }
}

// The frames AddVoice makes `mix` hold for `v`.
size_t VoiceFrames(const Voice& v, int rate) {
    if (v.notes.empty()) return static_cast<size_t>(v.duration * rate);
    size_t frames = 0;
    // Each note is cut to whole frames on its own, as AddVoice does. At 8000 Hz two notes of
    // 0.0002 seconds take 1 frame each, 2 in all, while their summed time would give 3.
    for (auto [hz, seconds] : v.notes) frames += static_cast<size_t>(seconds * rate);
    return frames;
}

void AddVoice(const Voice& v, int rate, std::vector<float>& mix, uint32_t& noise) {
    if (v.notes.empty()) {
        AddTone(v, v.startHz, v.endHz, v.duration, 0, rate, mix, noise);
        return;
    }
    size_t at = 0;
    for (auto [hz, seconds] : v.notes) {
        // A rest writes nothing, but the position below still moves on, leaving silence or
        // whatever other voices put there.
        if (hz > 0) AddTone(v, hz, hz, seconds, at, rate, mix, noise);
        at += static_cast<size_t>(seconds * rate);
        if (mix.size() < at) mix.resize(at, 0);  // a rest at the end still counts
    }
}
}  // namespace

std::unique_ptr<AudioClip> Generate(const nlohmann::json& description, const std::string& file) {
    if (!description.is_object()) {
        Debug::LogError(file + ": a sound description must be an object");
        return nullptr;
    }
    std::vector<Voice> voices;
    auto list = description.find("voices");
    if (list == description.end()) {
        voices.push_back(Parse(description, file));
    } else if (list->is_array() && !list->empty()) {
        for (const auto& d : *list) {
            // Tested before parsing, and only accepted voices count; entries that are not objects
            // do not use up the limit.
            if (voices.size() == kMaxVoices) {
                Debug::LogError(file + ": voices beyond " + std::to_string(kMaxVoices) + " are skipped");
                break;
            }
            if (d.is_object())
                voices.push_back(Parse(d, file));
            else
                Debug::LogError(file + ": a voice must be an object, skipped");
        }
    } else {
        Debug::LogError(file + ": \"voices\" must be a non-empty list");
    }
    // Reached with no voices when the list was empty, of the wrong type, or held no objects.
    if (voices.empty()) return nullptr;
    // A tune is made at one rate, its own; a single voice at the voice's.
    int rate = voices.front().sampleRate;
    // In a tune the top-level rate applies to all voices, and a sampleRate inside a voice has no
    // effect on the result.
    if (list != description.end()) {
        float tuneRate = 22050;
        Number(description, "sampleRate", tuneRate, 8000, 96000, file);
        rate = static_cast<int>(tuneRate);
    }
    // One buffer for the longest voice, rather than regrowing it note by note.
    std::vector<float> mix;
    size_t longest = 0;
    for (const Voice& v : voices) longest = std::max(longest, VoiceFrames(v, rate));
    mix.reserve(longest);
    // The state carries on from voice to voice, so two noise voices get different stretches of the
    // sequence instead of doubling the same samples.
    uint32_t noise = 0x5eed;
    for (const Voice& v : voices) AddVoice(v, rate, mix, noise);
    std::vector<int16_t> pcm(mix.size());
    // Clamping waits until all voices are summed. Two voices that peak together at 0.8 reach 1.6,
    // which is cut to 1 and stored as 32767; without the clamp the value would not fit in 16 bits.
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<int16_t>(Mathf::Clamp(mix[i], -1.0f, 1.0f) * 32767.0f);
    return std::make_unique<AudioClip>(std::move(pcm), 1, rate);
}

}  // namespace Engine::SoundSynth
