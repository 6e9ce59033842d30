#pragma once
// Reads sound files into 16-bit PCM clips: WAV through SDL, OGG Vorbis through libvorbisfile.
// Neither needs an open audio device, so headless runs know every clip's length. Answers an
// empty optional (and sets `error`) when the file cannot be read or decoded.
#include <memory>
#include <optional>
#include <string>
#include "engine/audio/AudioClip.h"

namespace Engine::AudioDecoder {

std::unique_ptr<AudioClip> DecodeWav(const std::string& file, std::string& error);
std::unique_ptr<AudioClip> DecodeOgg(const std::string& file, std::string& error);

}  // namespace Engine::AudioDecoder
