#pragma once
// The remotely tunable advert settings. CONFIG holds the built-in defaults until a remote-config
// fetch replaces it; each replacement starts from the defaults, so a key the service no longer
// reports falls back to its default, not to an earlier remote value. Main thread.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Orvane {

class RemoteConfig {
public:
    int32_t appVersion = 0;
    bool enableCheatInter = false;
    int32_t minLevelToShowInterstitial = 0;
    float timeStartToShowInterstitial = 60;  // seconds
    float timeBetweenShowInterstitial = 30;  // seconds
    int64_t minLevelToShowBanner = 0;
    float timeStartToShowBanner = 60;  // seconds

    static RemoteConfig CONFIG;

    // The defaults overlaid with `values` (field name = text); raises std::invalid_argument when
    // a value does not convert to its field's type.
    static RemoteConfig FromStrings(const std::map<std::string, std::string>& values);
    // The fields in order.
    nlohmann::ordered_json ToJson() const;
    // The field names in order: the remote keys this config reads.
    static const std::vector<std::string>& FieldNames();
};

}  // namespace Orvane
