// Feeds arbitrary bytes to the sound readers: the first byte picks the WAV decoder, the Ogg Vorbis
// decoder or the synthesiser's description (parsed as a content file), the rest is the file.
// Nothing may crash, and a clip that is made stays within the decoded-size cap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/content/ContentLoader.h"
#include "engine/core/logging/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Debug::SetEchoToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::vector<uint8_t> file(data + 1, data + size);
    std::unique_ptr<Engine::AudioClip> clip;
    std::string error;
    switch (data[0] % 3) {
        case 0:
            clip = Engine::AudioDecoder::DecodeWav(file, error);
            break;
        case 1:
            clip = Engine::AudioDecoder::DecodeOgg(file, error);
            break;
        default: {
            std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
            if (auto json = Engine::ContentLoader::ParseJson(text, "audio/fuzz.json"))
                clip = Engine::SoundSynth::Generate(*json, "audio/fuzz.json");
        }
    }
    if (clip && clip->pcm().size() * sizeof(int16_t) > Engine::AudioDecoder::kMaxPcmBytes) __builtin_trap();
    return 0;
}
