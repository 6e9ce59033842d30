#pragma once
// Decodes sound files, already read into memory, into 16-bit PCM clips: WAV through SDL, OGG
// Vorbis through libvorbisfile. Neither needs an open audio device, so headless runs know every
// clip's length. A clip that would decode to more than kMaxPcmBytes (a small file may claim hours
// of sound) is refused. Answers none (and sets `error`) when the bytes cannot be decoded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"

namespace Engine::AudioDecoder {

inline constexpr std::size_t kMaxPcmBytes = 64 * 1024 * 1024;  // over 6 minutes of 44.1 kHz stereo

std::unique_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string& error);
std::unique_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace Engine::AudioDecoder
