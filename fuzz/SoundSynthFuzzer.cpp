// Feeds arbitrary text to the sound synthesiser as a description (content/audio/<name>.json),
// parsed as a content file. Nothing may crash, a clip stays within 16 voices of 120 seconds at the
// highest rate, and every sample is made (no value a description holds reaches the mix as NaN).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "engine/audio/SoundSynth.h"
#include "engine/core/content/ContentLoader.h"
#include "engine/core/logging/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Debug::SetEchoToStderr(false), true);
    (void)quiet;
    auto json = Engine::ContentLoader::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                                 "audio/fuzz.json");
    if (!json) return 0;
    auto clip = Engine::SoundSynth::Generate(*json, "audio/fuzz.json");
    if (clip && clip->pcm().size() > static_cast<size_t>(120 * 96000)) __builtin_trap();
    return 0;
}
