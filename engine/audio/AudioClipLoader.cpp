/*
 * Turns a content path into a clip by trying three extensions in turn and handing the bytes of the
 * first file that exists to the decoder or synthesiser for its format. Failures go through one
 * helper that logs the reason and gives back an empty clip, so the caller gets a clip object
 * rather than null. The loader hooks itself into Resources during static initialisation.
 */
#include "engine/audio/AudioClipLoader.h"

#include <string_view>
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/OutsideFile.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"

namespace Engine::AudioClipLoader {

namespace {
// Recorded sounds a game ships are a few MiB at most.
constexpr size_t kMaxFileBytes = 32 * 1024 * 1024;

std::unique_ptr<AudioClip> Silence(const std::string& message) {
    Debug::LogError(message + "; it plays silence");
    return std::make_unique<AudioClip>();
}

// The lambda runs for its side effect while statics are initialised; the constant only gives it a
// place to run.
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
    for (const char* extension : {".wav", ".ogg", ".json"}) {
        const std::string file = base + extension;
        auto read = OutsideFile::ReadBytes(file, kMaxFileBytes);
        // Only an absent file moves on to the next extension. One that exists but fails to read or
        // decode ends the search, so a broken pop.wav is reported and not hidden by a pop.ogg
        // beside it.
        if (read.missing()) continue;
        if (read.failed()) return Silence(read.message);
        std::string error;
        if (std::string_view(extension) == ".wav") {
            if (auto clip = AudioDecoder::DecodeWav(read.data, error)) return clip;
        } else if (std::string_view(extension) == ".ogg") {
            if (auto clip = AudioDecoder::DecodeOgg(read.data, error)) return clip;
        } else {
            // ParseJson reports a broken file itself.
            std::string_view text(reinterpret_cast<const char*>(read.data.data()), read.data.size());
            if (auto j = ContentLoader::ParseJson(text, file))
                if (auto clip = SoundSynth::Generate(*j, file)) return clip;
            return Silence(file + ": no sound made");
        }
        return Silence(file + ": cannot read (" + error + ")");
    }
    return Silence("audio clip '" + path + "' not found (" + base + ".wav, .ogg or .json)");
}

}  // namespace Engine::AudioClipLoader
