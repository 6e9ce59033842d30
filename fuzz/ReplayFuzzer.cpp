// Feeds arbitrary text to the reader of recorded plays (pawlo --replay). Reading must never crash,
// and a recording it accepts must write out to a file that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include "game/autoplay/PlayRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto recording = Game::PlayRecording::FromJson(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!recording) return 0;
    auto again = Game::PlayRecording::FromJson(recording->ToJson(), error);
    if (!again || again->levelIndex != recording->levelIndex || again->seed != recording->seed ||
        again->events.size() != recording->events.size())
        __builtin_trap();
    for (size_t i = 0; i < again->events.size(); ++i) {
        const auto &a = again->events[i], &b = recording->events[i];
        if (a.frame != b.frame || a.pointer != b.pointer || a.phase != b.phase || !(a.world == b.world))
            __builtin_trap();
    }
    return 0;
}
