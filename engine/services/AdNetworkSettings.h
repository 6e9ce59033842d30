#pragma once
// How the local advert network behaves, read from ads-network.json in the service data folder
// when the network starts. One object per advert kind, every member optional:
//
//   { "interstitial": { "fillRate": 0.5, "loadLatency": 0.5, "failedShowRate": 0.2, "length": 5,
//                       "revenueMicros": 8000 },
//     "rewarded":     { ..., "completionRate": 1 },
//     "banner":       { "fillRate": 1, "loadLatency": 0.5, "revenueMicros": 200 },
//     "currencyCode": "USD" }
//
// fillRate: share of loads that fill; loadLatency: seconds from the request to its outcome;
// failedShowRate: share of shows that fail; length: seconds an advert plays before it may be
// closed (headless runs close it then); revenueMicros: value of one impression in micro-units;
// completionRate (rewarded): share of headless views watched to the end, which earn the reward.
// Rates lie in [0, 1], times and revenues are not negative.
//
// Defaults: every load fills after 0.5 s, adverts last 5 s, nothing fails, every rewarded view
// earns its reward. A missing file gives the defaults silently; a file that exists but cannot be
// read (read as every outside file is, see OutsideFile: a folder, a FIFO or device, no
// permission, larger than kMaxBytes) or is not a JSON object gives the defaults and one warning
// naming the file; a member of the wrong type or out of range
// keeps its default, and an unknown member is ignored, each with a warning naming the file and
// the member. Main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "engine/services/AdTypes.h"

namespace Engine::Services {

struct AdKindSettings {
    float fillRate = 1;
    float loadLatency = 0.5f;
    float failedShowRate = 0;
    float length = 5;
    int64_t revenueMicros = 0;
    float completionRate = 1;
};

struct AdNetworkSettings {
    static constexpr const char* FileName = "ads-network.json";
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    AdKindSettings banner = Defaults(AdKind::Banner);
    AdKindSettings interstitial = Defaults(AdKind::Interstitial);
    AdKindSettings rewarded = Defaults(AdKind::Rewarded);
    std::string currencyCode = "USD";

    const AdKindSettings& For(AdKind kind) const;
    static AdKindSettings Defaults(AdKind kind);
    static AdNetworkSettings Read(const std::string& path);
    // The settings of the file contents `text`; `path` names the file in warnings.
    static AdNetworkSettings Parse(std::string_view text, const std::string& path);
};

}  // namespace Engine::Services
