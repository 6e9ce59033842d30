// Feeds arbitrary bytes to the reader of ads-network.json. Nothing may crash or throw, every
// setting it gives lies in its range, and no log line holds a raw control character.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "fuzz/FuzzSupport.h"
#include "engine/services/AdNetworkSettings.h"

namespace {
bool InRange(float v, float max) { return v >= 0 && v <= max; }

void CheckKind(const Engine::Services::AdKindSettings& s) {
    if (!InRange(s.fillRate, 1) || !InRange(s.failedShowRate, 1) || !InRange(s.completionRate, 1) ||
        !InRange(s.loadLatency, 3600) || !InRange(s.length, 3600) || s.revenueMicros < 0 ||
        s.revenueMicros > 1'000'000'000'000)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::CheckEveryLogLine();
    auto settings = Engine::Services::AdNetworkSettings::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "ads-network.json");
    CheckKind(settings.banner);
    CheckKind(settings.interstitial);
    CheckKind(settings.rewarded);
    if (settings.currencyCode.size() != 3) __builtin_trap();
    return 0;
}
