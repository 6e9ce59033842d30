/*
 * Turns a WAV or Ogg Vorbis file into interleaved signed 16-bit samples in the machine's byte
 * order and hands them to a new AudioClip. The WAV path loads the whole file and converts it in
 * one go, while the Ogg path appends decoded blocks until the stream ends. On failure both set
 * error and return null.
 */
#include "engine/audio/AudioDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>
#include <cstring>

namespace Engine::AudioDecoder {

std::unique_ptr<AudioClip> DecodeWav(const std::string& file, std::string& error) {
    SDL_AudioSpec source{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &source, &buffer, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    // Convert whatever the file holds to signed 16-bit at its own rate and channel count.
    SDL_AudioCVT cvt;
    // Answers 0 when the data is already in the wanted format, 1 when a conversion is needed and a
    // negative value when none exists.
    int rc = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS, source.channels,
                               source.freq);
    if (rc < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place and the data can grow on the way, so 1000 bytes with a len_mult of 2
    // need a 2000-byte buffer.
    std::vector<Uint8> work(static_cast<size_t>(bytes) *
                            static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, bytes);
    SDL_FreeWAV(buffer);
    size_t outBytes = bytes;
    if (rc > 0) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            error = SDL_GetError();
            return nullptr;
        }
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    // The division drops a trailing odd byte: 5 bytes give 2 samples.
    std::vector<int16_t> pcm(outBytes / sizeof(int16_t));
    std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
    return std::make_unique<AudioClip>(std::move(pcm), source.channels, source.freq);
}

std::unique_ptr<AudioClip> DecodeOgg(const std::string& file, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    vorbis_info* info = ov_info(&vf, -1);
    int channels = info ? info->channels : 0;
    int rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<int16_t> pcm;
    char chunk[8192];
    int section = 0;
    // An unusable format skips the loop but still reaches ov_clear below.
    bool failed = channels <= 0 || rate <= 0;
    while (!failed) {
        // The 2 and 1 ask for 16-bit signed samples. The result counts bytes over all channels, so
        // 4096 adds 2048 values to pcm.
        long n = ov_read(&vf, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            // A hole in the data (OV_HOLE) is skipped; anything else ends the decode.
            if (n == OV_HOLE) continue;
            failed = true;
            break;
        }
        size_t at = pcm.size();
        pcm.resize(at + static_cast<size_t>(n) / sizeof(int16_t));
        std::memcpy(pcm.data() + at, chunk, static_cast<size_t>(n) / sizeof(int16_t) * sizeof(int16_t));
    }
    ov_clear(&vf);
    if (failed) {
        error = "corrupt Ogg Vorbis data";
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(pcm), channels, rate);
}

}  // namespace Engine::AudioDecoder
