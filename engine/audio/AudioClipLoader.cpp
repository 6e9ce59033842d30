/*
 * Registers itself with Resources during static initialisation, then turns a content path into a
 * clip by probing for a .wav, .ogg and .json file in turn. The first file that exists decides the
 * result: if it fails to decode, the later extensions are not tried. Every failure goes through
 * Silence, so Load returns an empty clip, not null.
 */
#include "engine/audio/AudioClipLoader.h"

#include <filesystem>
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"

namespace Engine::AudioClipLoader {

namespace {
bool IsFile(const std::string& file) {
    std::error_code ec;
    // The error_code overload answers false on a file system error instead of throwing.
    return std::filesystem::is_regular_file(file, ec);
}

std::unique_ptr<AudioClip> Silence(const std::string& message) {
    Debug::LogError(message + "; it plays silence");
    return std::make_unique<AudioClip>();
}

// The lambda is run for its side effect; the bool only gives the initialiser something to store.
[[maybe_unused]] const bool registered = [] {
    Resources::RegisterLoader<AudioClip>(&Load);
    return true;
}();
}  // namespace

std::unique_ptr<AudioClip> Load(const std::string& path) {
    // Paths stay below the content folder.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
        return Silence("audio clip '" + path + "': not a content path");
    const std::string base = Resources::ContentPath(path);
    std::string error;
    if (IsFile(base + ".wav")) {
        if (auto clip = AudioDecoder::DecodeWav(base + ".wav", error)) return clip;
        return Silence(base + ".wav: cannot read (" + error + ")");
    }
    if (IsFile(base + ".ogg")) {
        if (auto clip = AudioDecoder::DecodeOgg(base + ".ogg", error)) return clip;
        return Silence(base + ".ogg: cannot read (" + error + ")");
    }
    if (IsFile(base + ".json")) {
        // ReadJsonFile reports a broken file itself.
        if (auto j = ContentLoader::ReadJsonFile(base + ".json"))
            if (auto clip = SoundSynth::Generate(*j, base + ".json")) return clip;
        return Silence(base + ".json: no sound made");
    }
    return Silence("audio clip '" + path + "' not found (" + base + ".wav, .ogg or .json)");
}

}  // namespace Engine::AudioClipLoader
