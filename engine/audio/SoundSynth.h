#pragma once
// Effects and tunes made at load time, so the game ships no recorded sounds. A description
// (content/audio/<name>.json) gives one voice:
//   { "wave": "sine" | "square" | "saw" | "triangle" | "noise",
//     "frequency": [start, end],   Hz; the pitch glides exponentially from start to end
//     "duration": 0.1,             seconds
//     "attack": 0.005, "release": 0.05,   linear fade in and out, seconds
//     "tremolo": [rateHz, depth],  optional amplitude wobble (depth 0..1)
//     "volume": 0.8, "sampleRate": 22050 }
// A voice with "notes": [[hz, seconds], ...] plays them one after another instead (hz 0 rests),
// each note with the voice's wave, envelope, tremolo and volume; "duration" and "frequency" are
// then unused. A tune mixes several voices, all starting together:
//   { "voices": [ {voice}, {voice} ], "sampleRate": 22050 }
// and lasts as long as its longest voice. Missing values take the defaults above; a bad value is
// reported with the file and replaced by its default (a bad note is skipped). A clip holds at most
// 16 voices of at most 120 seconds each; what lies beyond is skipped with one line. The noise wave
// is seeded so the same description always gives the same samples.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/audio/AudioClip.h"

namespace Engine::SoundSynth {

std::unique_ptr<AudioClip> Generate(const nlohmann::json& description, const std::string& file);

}  // namespace Engine::SoundSynth
