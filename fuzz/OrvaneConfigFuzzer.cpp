// Feeds arbitrary bytes to the reader of the SDK settings resource. Reading must never crash, may
// fail only with std::runtime_error, and its message, which goes to the log, must hold no raw
// control character whatever the file's keys hold.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include "sdk/config/OrvaneConfig.h"

namespace {
bool HasControlCharacter(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Orvane::OrvaneConfig::CONFIG = Orvane::OrvaneConfig();
    try {
        Orvane::OrvaneConfig::LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error& e) {
        if (HasControlCharacter(e.what())) __builtin_trap();
    }
    return 0;
}
