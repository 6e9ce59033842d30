// Feeds arbitrary bytes to the sound file decoders: the first byte picks WAV or Ogg Vorbis, the
// rest is the file. Nothing may crash, and a clip that is made stays within the decoded-size cap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "engine/audio/AudioDecoder.h"
#include "engine/core/logging/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Debug::SetEchoToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::vector<uint8_t> file(data + 1, data + size);
    std::string error;
    auto clip = data[0] % 2 == 0 ? Engine::AudioDecoder::DecodeWav(file, error)
                                 : Engine::AudioDecoder::DecodeOgg(file, error);
    if (clip && clip->pcm().size() * sizeof(int16_t) > Engine::AudioDecoder::kMaxPcmBytes) __builtin_trap();
    return 0;
}
