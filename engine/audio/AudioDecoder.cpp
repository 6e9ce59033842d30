/*
 * Decodes WAV and Ogg Vorbis bytes held in memory into signed 16-bit clips that keep the file's
 * own rate and channel count. The WAV path first corrects chunk lengths in a copy of the bytes,
 * lets SDL parse that copy, then converts the samples in place. The Ogg path gives libvorbisfile a
 * set of callbacks over a cursor into the caller's buffer and gathers the output chunk by chunk.
 * Both hold the result to the same size limit and, on failure, fill in the error text and return
 * null.
 */
#include "engine/audio/AudioDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Engine::AudioDecoder {

namespace {
const std::string kTooLong = "decodes to more than " + std::to_string(kMaxPcmBytes / (1024 * 1024)) + " MiB of sound";

// libvorbisfile reads through these from a buffer in memory.
struct Memory {
    // Held by reference, so the vector must outlive the OggVorbis_File that reads through it.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};
size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    if (size == 0) return 0;
    // Only whole items are copied, as with fread: with 10 bytes left and a size of 4, two items (8
    // bytes) are read. At the end of the buffer this gives 0, which the library takes as end of
    // file.
    size_t n = std::min(count, (m->bytes.size() - m->at) / size);
    if (n > 0) std::memcpy(out, m->bytes.data() + m->at, n * size);  // an empty buffer has no data()
    m->at += n * size;
    return n;
}
int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                                    : static_cast<ogg_int64_t>(m->bytes.size());
    // Bounding the offset first keeps base + offset from overflowing. The second check catches a
    // sum past the end, such as offset 60 from position 50 in a buffer of 100. A position equal to
    // the size is allowed, since that is where a seek to the end lands.
    if (offset > static_cast<ogg_int64_t>(m->bytes.size()) || offset < -base) return -1;
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->bytes.size())) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}
long MemoryTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

// Assembles the bytes in little-endian order, as RIFF stores them, whatever the host's order. The
// caller must make sure that four bytes exist from `at`.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(b[at + 3]) << 24;
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// SDL allocates the length a WAV chunk claims before reading it, so a file of a hundred bytes
// could ask for gigabytes. The lengths are held to what the file holds, as for a file cut short.
std::vector<uint8_t> WithChunksInTheFile(std::vector<uint8_t> b) {
    size_t first = 0;  // where the chunks start
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0) {
        Put32(b, 4, static_cast<uint32_t>(std::min<size_t>(Get32(b, 4), b.size() - 8)));
        first = 12;
    } else if (b.size() >= 4 && std::memcmp(b.data(), "WAVE", 4) == 0) {
        first = 4;  // SDL takes a file whose RIFF header is missing
    } else {
        return b;  // SDL refuses it itself
    }
    // The loop condition guarantees a full 8-byte chunk header. In a 100-byte file whose first
    // chunk, at 12, claims gigabytes, room is 100 - 12 - 8 = 80; the length becomes 80 and the
    // walk ends at 100.
    for (size_t at = first; at + 8 <= b.size();) {
        size_t length = Get32(b, at + 4), room = b.size() - at - 8;
        if (length > room) Put32(b, at + 4, static_cast<uint32_t>(length = room));
        // RIFF chunks are padded to an even length, and the pad byte is not counted in the length
        // field.
        at += 8 + length + (length & 1);
    }
    return b;
}
}  // namespace

std::unique_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too large";
        return nullptr;
    }
    const std::vector<uint8_t> file = WithChunksInTheFile(bytes);
    SDL_AudioSpec source{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, whether or not loading succeeds. The stream only points
    // into `file`, which therefore has to stay alive through this call.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &source, &buffer,
                        &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    // Convert whatever the file holds to signed 16-bit at its own rate and channel count.
    SDL_AudioCVT cvt;
    int rc = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS, source.channels,
                               source.freq);
    // The conversion runs in place, so the buffer needs len_mult times the source size; 8-bit
    // input, for instance, doubles when widened to 16 bits.
    const size_t grow = static_cast<size_t>(rc >= 0 && cvt.len_mult > 0 ? cvt.len_mult : 1);
    // Dividing the limit avoids overflow in length * grow. With a grow of 2, sources above 32 MiB
    // are refused. The limit also keeps the length within the int that cvt.len takes.
    if (rc >= 0 && length > kMaxPcmBytes / grow) {
        error = kTooLong;
        rc = -1;
    } else if (rc < 0) {
        error = SDL_GetError();
    }
    if (rc < 0) {
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    if (length == 0) {  // a file without samples plays silence
        SDL_FreeWAV(buffer);
        return std::make_unique<AudioClip>(std::vector<int16_t>{}, source.channels, source.freq);
    }
    std::vector<Uint8> work(static_cast<size_t>(length) * grow);
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    size_t outBytes = length;
    // SDL_BuildAudioCVT gives 0 when the samples are already in the wanted format; `work` then
    // holds the finished bytes.
    if (rc > 0) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            error = SDL_GetError();
            return nullptr;
        }
        outBytes = std::min(static_cast<size_t>(cvt.len_cvt), work.size());
    }
    std::vector<int16_t> pcm(outBytes / sizeof(int16_t));
    if (!pcm.empty()) std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
    return std::make_unique<AudioClip>(std::move(pcm), source.channels, source.freq);
}

std::unique_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& bytes, std::string& error) {
    Memory memory{bytes};
    OggVorbis_File vf;
    ov_callbacks callbacks{&MemoryRead, &MemorySeek, nullptr, &MemoryTell};
    // The close callback is null because the buffer belongs to the caller. A failed open leaves
    // nothing for ov_clear to release.
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    vorbis_info* info = ov_info(&vf, -1);
    int channels = info ? info->channels : 0;
    int rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<int16_t> pcm;
    int16_t chunk[4096];
    int section = 0;
    // The error text doubles as the loop's stop flag, so a bad header skips decoding but still
    // reaches ov_clear below.
    error = channels <= 0 || rate <= 0 ? "corrupt Ogg Vorbis data" : "";
    while (error.empty()) {
        long n = ov_read(&vf, reinterpret_cast<char*>(chunk), sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1,
                         &section);
        if (n == 0) break;
        if (n < 0) {
            // A hole in the data (OV_HOLE) is skipped; anything else ends the decode.
            if (n == OV_HOLE) continue;
            error = "corrupt Ogg Vorbis data";
            break;
        }
        const size_t samples = static_cast<size_t>(n) / sizeof(int16_t);
        // Checked before the insert, so the vector never holds more than the limit; one read adds
        // at most 4096 samples.
        if ((pcm.size() + samples) * sizeof(int16_t) > kMaxPcmBytes) {
            error = kTooLong;
            break;
        }
        pcm.insert(pcm.end(), chunk, chunk + samples);  // appended as they come, not zeroed first
    }
    ov_clear(&vf);
    if (!error.empty()) return nullptr;
    return std::make_unique<AudioClip>(std::move(pcm), channels, rate);
}

}  // namespace Engine::AudioDecoder
