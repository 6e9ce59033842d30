/*
 * Converts the advert settings between text values and typed fields. One table of names and
 * members serves reading, JSON output and the list of keys, so their names and order cannot drift
 * apart. A new setting needs a member and an entry in that table.
 */
#include "sdk/config/RemoteConfig.h"

#include "sdk/config/TextFields.h"

namespace Orvane {

RemoteConfig RemoteConfig::CONFIG;

namespace {
const TextFields<RemoteConfig>& Fields() {
    using C = RemoteConfig;
    static const TextFields<C> fields =
        TextFields<C>()
            .Add("appVersion", &C::appVersion)
            .Add("enableCheatInter", &C::enableCheatInter)
            .Add("minLevelToShowInterstitial", &C::minLevelToShowInterstitial)
            .Add("timeStartToShowInterstitial", &C::timeStartToShowInterstitial)
            .Add("timeBetweenShowInterstitial", &C::timeBetweenShowInterstitial)
            .Add("minLevelToShowBanner", &C::minLevelToShowBanner)
            .Add("timeStartToShowBanner", &C::timeStartToShowBanner);
    return fields;
}
}  // namespace

RemoteConfig RemoteConfig::FromStrings(const std::map<std::string, std::string>& values) {
    // CONFIG is not touched here: a value that fails to convert raises before anything is
    // returned, and the fields already read are discarded.
    RemoteConfig config;
    Fields().Read(values, config);
    return config;
}

nlohmann::ordered_json RemoteConfig::ToJson() const {
    return Fields().Write(*this);
}

const std::vector<std::string>& RemoteConfig::FieldNames() {
    static const std::vector<std::string> names = Fields().Names();
    return names;
}

}  // namespace Orvane
