/*
 * Builds the advert network's settings from JSON text, starting from the defaults and replacing
 * one member at a time. Read deals with the file and hands its text to Parse, which passes each
 * kind's object to Reader; Reader checks every value before storing it. A bad member costs a
 * warning and its own value, and the members after it are still read.
 */
#include "engine/services/AdNetworkSettings.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include "engine/core/content/OutsideFile.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"

namespace Engine::Services {

namespace {
using Json = nlohmann::ordered_json;  // warnings follow the order of the file

struct Reader {
    // A reference, so a Reader must not outlive the path given to Parse.
    const std::string& path;

    void Warn(const std::string& member, const std::string& problem) const {
        Debug::LogWarning("AdNetwork: " + LogText::Escaped(path) + ": " + LogText::Excerpt(member) + " " + problem);
    }
    // A number in [min, max]; anything else keeps `field` and warns.
    template <class T>
    void Number(const Json& value, const std::string& member, T& field, double min, double max) const {
        // The type is tested first because get<double> throws on anything but a number or boolean.
        // Both bounds are allowed: a fillRate of 1 is taken, while 1.5 warns and leaves the field
        // as it was.
        if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
            std::ostringstream range;
            range << "is not a number from " << min << " to " << max << "; its default is kept";
            Warn(member, range.str());
            return;
        }
        if constexpr (std::is_integral_v<T>) {
            // Applies to revenueMicros, the one integer field. 8000 passes, but 8000.5 and even
            // 8000.0 are refused, since the parser stores any number with a decimal point as
            // floating point.
            if (!value.is_number_integer()) {
                Warn(member, "is not a whole number; its default is kept");
                return;
            }
        }
        field = value.get<T>();
    }
    void Kind(const Json& object, const std::string& name, AdKind kind, AdKindSettings& out) const {
        if (!object.is_object()) {
            Warn(name, "is not an object; its defaults are kept");
            return;
        }
        // The tests on `kind` let a setting that has no meaning for a kind fall through to the
        // last branch: "length" under "banner" is reported as unknown and ignored.
        for (auto& [key, value] : object.items()) {
            std::string member = name + "." + key;
            if (key == "fillRate")
                Number(value, member, out.fillRate, 0, 1);
            else if (key == "loadLatency")
                Number(value, member, out.loadLatency, 0, 3600);
            else if (key == "failedShowRate" && kind != AdKind::Banner)
                Number(value, member, out.failedShowRate, 0, 1);
            else if (key == "length" && kind != AdKind::Banner)
                Number(value, member, out.length, 0, 3600);
            else if (key == "revenueMicros")
                Number(value, member, out.revenueMicros, 0, 1e12);
            else if (key == "completionRate" && kind == AdKind::Rewarded)
                Number(value, member, out.completionRate, 0, 1);
            else
                Warn(member, "is not a setting of the advert network; ignored");
        }
    }
};
}  // namespace

AdKindSettings AdNetworkSettings::Defaults(AdKind kind) {
    // Everything but the revenue comes from the member initialisers. In micro-units, 200 is 0.0002
    // of the currency's unit and 8000 is 0.008.
    AdKindSettings s;
    // What one impression earns, in micro-units: typical orders of magnitude per kind.
    s.revenueMicros = kind == AdKind::Banner ? 200 : kind == AdKind::Interstitial ? 8000 : 15000;
    return s;
}

// The result refers into this object, so it is valid only as long as the settings are.
const AdKindSettings& AdNetworkSettings::For(AdKind kind) const {
    switch (kind) {
        case AdKind::Banner:
            return banner;
        case AdKind::Interstitial:
            return interstitial;
        case AdKind::Rewarded:
            // Leaves the switch for the return below, which also gives every path a result.
            break;
    }
    return rewarded;
}

AdNetworkSettings AdNetworkSettings::Read(const std::string& path) {
    AdNetworkSettings settings;
    auto read = OutsideFile::ReadText(path, kMaxBytes);
    // Asked before failed(), so that an absent file stays silent.
    if (read.missing()) return settings;
    if (read.failed()) {
        Debug::LogWarning("AdNetwork: " + read.message + "; the default advert behaviour applies");
        return settings;
    }
    return Parse(read.data, path);
}

AdNetworkSettings AdNetworkSettings::Parse(std::string_view text, const std::string& path) {
    AdNetworkSettings settings;
    // The last argument turns exceptions off: malformed or empty text gives a discarded value,
    // which the next test catches.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogWarning("AdNetwork: " + LogText::Escaped(path) +
                          " is not a JSON object; the default advert behaviour applies");
        return settings;
    }
    Reader reader{path};
    // The valid currency code is matched before the plain key, so a bad one gets its own warning
    // instead of being called unknown.
    for (auto& [key, value] : doc.items()) {
        if (key == "banner")
            reader.Kind(value, key, AdKind::Banner, settings.banner);
        else if (key == "interstitial")
            reader.Kind(value, key, AdKind::Interstitial, settings.interstitial);
        else if (key == "rewarded")
            reader.Kind(value, key, AdKind::Rewarded, settings.rewarded);
        else if (key == "currencyCode" && value.is_string() && value.get<std::string>().size() == 3)
            settings.currencyCode = value.get<std::string>();
        else if (key == "currencyCode")
            reader.Warn(key, "is not a three-letter currency code; USD is kept");
        else
            reader.Warn(key, "is not a setting of the advert network; ignored");
    }
    return settings;
}

}  // namespace Engine::Services
