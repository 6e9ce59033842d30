/*
 * Plays clips on SDL_mixer channels and keeps two tables in step: the channel each voice was
 * given, and the voice that last took each channel. Start finds or makes the clip's chunk, takes a
 * channel and hands out a voice number. The other calls turn that number back into a channel and
 * leave the mixer alone if another voice has taken it since. Open must succeed first, as it opens
 * the device and sizes the channel table.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <cstring>
#include "engine/audio/AudioClip.h"
#include "engine/core/logging/Log.h"
#include "engine/core/math/Mathf.h"

namespace Engine {

namespace {
constexpr int kInitialChannels = 16;

// A RIFF/WAVE image of the clip, which the mixer reads and converts to the device format.
std::vector<uint8_t> WavImage(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.pcm().size() * sizeof(int16_t));
    const uint16_t channels = static_cast<uint16_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    std::vector<uint8_t> out;
    // The header takes 44 bytes: 8 for RIFF and its size, 4 for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header. The RIFF size does not count its own first 8 bytes, hence 36
    // below.
    out.reserve(44 + dataBytes);
    auto put = [&](const void* p, size_t n) {
        out.insert(out.end(), (const uint8_t*)p, (const uint8_t*)p + n);
    };
    auto u32 = [&](uint32_t v) {
        uint32_t le = SDL_SwapLE32(v);
        put(&le, 4);
    };
    auto u16 = [&](uint16_t v) {
        uint16_t le = SDL_SwapLE16(v);
        put(&le, 2);
    };
    put("RIFF", 4);
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    put("data", 4);
    u32(dataBytes);
    for (int16_t s : clip.pcm()) u16(static_cast<uint16_t>(s));
    return out;
}

// Rounds to the nearest mixer step: MIX_MAX_VOLUME is 128, so a gain of 0.7 gives 89.6 + 0.5, cut
// to 90. Gains above 1 stay at full volume.
int MixerVolume(float gain) {
    return static_cast<int>(Mathf::Clamp01(gain) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

bool MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("Audio: no audio device (") + SDL_GetError() + "); sounds are silent");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::Log(std::string("Audio: no audio device (") + Mix_GetError() + "); sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Created only after the device is open, because the destructor closes it.
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    AudioBackend::Install(std::move(backend));
    return true;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels halt before their chunks are freed, and the chunks go before the device closes.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto h = clip.handle();
    // The generation is part of the key, so a clip that reuses another's index does not get the
    // old chunk.
    uint64_t key = (static_cast<uint64_t>(h.index) << 32) | h.generation;
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    std::vector<uint8_t> image = WavImage(clip);
    // The mixer decodes into memory of its own, so the image may go when this returns; the final 1
    // makes it close the reader.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    if (!chunk) Debug::LogError("Audio: cannot prepare '" + clip.name() + "' (" + Mix_GetError() + ")");
    chunks_[key] = chunk;  // a failure is remembered too, so it is reported once
    return chunk;
}

int MixerAudioBackend::Start(const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = clip.empty() ? nullptr : ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Doubles the channels, 16 to 32 the first time. New entries are 0, which no voice uses
        // because numbers start at 1.
        channelVoice_.resize(
            static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
    }
    Mix_Volume(channel, MixerVolume(gain));
    int voice = next_++;
    if (static_cast<size_t>(channel) < channelVoice_.size()) {
        // The channel's previous voice has ended, so its entry goes; otherwise finished voices
        // would pile up in the map.
        if (int old = channelVoice_[static_cast<size_t>(channel)]) voiceChannel_.erase(old);
        channelVoice_[static_cast<size_t>(channel)] = voice;
    }
    voiceChannel_[voice] = channel;
    return voice;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    // Both tables must agree: if voice 3 ended and voice 9 took its channel, a late call for 3
    // gets -1 and cannot disturb 9.
    return channelVoice_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

void MixerAudioBackend::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoice_[static_cast<size_t>(channel)] = 0;
    }
    voiceChannel_.erase(voice);
}

void MixerAudioBackend::Pause(int voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Pause(c);
}

void MixerAudioBackend::Resume(int voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Resume(c);
}

void MixerAudioBackend::SetGain(int voice, float gain) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixerVolume(gain));
}

}  // namespace Engine
