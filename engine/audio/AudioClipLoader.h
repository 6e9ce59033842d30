#pragma once
// Loads clips named by content path: "audio/pop" is content/audio/pop.wav, .ogg or .json (a
// synthesised sound, see SoundSynth.h), tried in that order; the file is read as every outside
// file is (see OutsideFile: a regular file, at most 32 MiB). The loader is registered with
// Resources at start-up. A clip that cannot be found or read is reported once (Resources caches
// the result) and answered as an empty clip, which plays silence.
#include <memory>
#include <string>
#include "engine/audio/AudioClip.h"

namespace Engine::AudioClipLoader {

std::unique_ptr<AudioClip> Load(const std::string& path);

}  // namespace Engine::AudioClipLoader
