/*
 * Fills the global configuration from key=value text. A start-up hook calls RuntimeInit, which
 * resets CONFIG and hands the resource text to LoadFromText; that parses into a local copy and
 * moves it into CONFIG at the end, or just before raising. The field table ties each key to its
 * member, so a new setting needs both a member and an entry there.
 */
#include "sdk/config/OrvaneConfig.h"

#include <exception>
#include <stdexcept>
#include <unordered_set>
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/runtime/Runtime.h"
#include "sdk/config/TextConversion.h"
#include "sdk/config/TextFields.h"

namespace Orvane {

OrvaneConfig OrvaneConfig::CONFIG;

namespace {
const TextFields<OrvaneConfig>& Fields() {
    using C = OrvaneConfig;
    static const TextFields<C> fields =
        TextFields<C>()
            .Add("orvaneAppId", &C::orvaneAppId)
            .Add("admobAppId", &C::admobAppId)
            .Add("admobBanner", &C::admobBanner)
            .Add("admobInterstitial", &C::admobInterstitial)
            .Add("admobRewarded", &C::admobRewarded)
            .Add("maxSdkKey", &C::maxSdkKey)
            .Add("maxBannerBottom", &C::maxBannerBottom)
            .Add("maxBannerTop", &C::maxBannerTop)
            .Add("maxInterstitial", &C::maxInterstitial)
            .Add("maxRewarded", &C::maxRewarded)
            .Add("adjustAppToken", &C::adjustAppToken)
            .Add("adjustEventShowInterstitial", &C::adjustEventShowInterstitial)
            .Add("adjustEventShowRewarded", &C::adjustEventShowRewarded)
            .Add("adjustEventCompleteRewarded", &C::adjustEventCompleteRewarded)
            .Add("adjustEventTokenIAP", &C::adjustEventTokenIAP)
            .Add("prefKey", &C::prefKey);
    return fields;
}

std::string LinePrefix(int lineNumber) {
    return std::string(OrvaneConfig::ResourceName) + " line " + std::to_string(lineNumber) + ": ";
}

// Runs before the first scene; a bad file is reported, never fatal.
const bool s_registered = [] {
    Engine::Runtime::AddStartupHook([] {
        try {
            OrvaneConfig::RuntimeInit();
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e.what());
        }
    });
    return true;
}();
}  // namespace

void OrvaneConfig::RuntimeInit() {
    // Reset first, so that a missing resource, or one without a counted line, leaves the defaults
    // and not values from an earlier load.
    CONFIG = OrvaneConfig();
    if (auto text = Engine::Resources::LoadText(ResourceName)) LoadFromText(*text);
}

void OrvaneConfig::LoadFromText(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());

    // One pass: each counted line sets its field on `next` at once, so a long file costs its
    // length and no more. Keys are views into `text`.
    OrvaneConfig next;
    bool counted = false;
    std::unordered_set<std::string_view> keys;
    int lineNumber = 0;
    // Always throws, so `next` is not used again after the move.
    auto fail = [&](const std::string& message) {
        if (counted) CONFIG = std::move(next);  // what the lines before gave
        throw std::runtime_error(LinePrefix(lineNumber) + message);
    };
    // With `<=` the piece after a final newline is visited too: "a=1\n" has size 4, the first pass
    // sets start to 4, the second reads an empty line and sets it to 5, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        size_t eq = line.find('=');
        if (eq == std::string_view::npos || line.find('=', eq + 1) != std::string_view::npos) continue;
        std::string_view key = TextConversion::Trim(line.substr(0, eq));
        std::string_view value = TextConversion::Trim(line.substr(eq + 1));
        // Checked before the field lookup, so a repeated key raises even when it names no field.
        if (!keys.insert(key).second) fail("the key " + Engine::LogText::Excerpt(key) + " occurs twice");
        try {
            Fields().ReadOne(key, value, next);
        } catch (const std::invalid_argument& e) {
            // The conversion error names only the field; raising it again through fail adds the
            // line number and keeps the earlier lines.
            fail(e.what());
        }
        // An unknown key gets here too, so a text holding only such keys still puts CONFIG back to
        // the defaults.
        counted = true;
    }
    if (counted) CONFIG = std::move(next);
}

}  // namespace Orvane
