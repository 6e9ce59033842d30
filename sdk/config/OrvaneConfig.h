#pragma once
// The SDK's build-time configuration: advert unit ids, attribution tokens and the application id
// on the session server. CONFIG holds the defaults until RuntimeInit replaces it from the text
// resource "orvane-service", which the engine runs once before the first scene.
//
// File format: UTF-8 (a leading byte-order mark is skipped), one key=value pair per line, keys
// being the field names below. Each line is split at "="; only lines giving exactly two pieces
// count (no "=" or several "=": ignored), both pieces trimmed of Unicode white space including a
// CR. Once a line counts, CONFIG is the defaults overlaid with the pairs. A key seen twice, or an
// orvaneAppId that is not a whole number, raises std::runtime_error at that line; CONFIG keeps
// what the lines before it gave. Unknown keys are ignored. Error messages name the line and the
// key (escaped, cut short when long), never a value. The file is read in one pass.
//
// The attribution tokens and prefKey (the cipher key of the SDK's enciphered preferences) are
// credentials: they come only from the file, are empty by default and are never written to the
// log. Records already stored can only be read with the key they were written with. Main thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane {

class OrvaneConfig {
public:
    static constexpr const char* ResourceName = "orvane-service";

    int32_t orvaneAppId = -1;
    std::string admobAppId;
    // Google's public sample test units.
    std::string admobBanner = "ca-app-pub-3940256099942544/6300978111";
    std::string admobInterstitial = "ca-app-pub-3940256099942544/1033173712";
    std::string admobRewarded = "ca-app-pub-3940256099942544/5224354917";
    std::string maxSdkKey;
    std::string maxBannerBottom;
    std::string maxBannerTop;
    std::string maxInterstitial;
    std::string maxRewarded;
    std::string adjustAppToken;
    std::string adjustEventShowInterstitial;
    std::string adjustEventShowRewarded;
    std::string adjustEventCompleteRewarded;
    std::string adjustEventTokenIAP;
    std::string prefKey;

    static OrvaneConfig CONFIG;

    // Back to the defaults, then loads the resource when there is one.
    static void RuntimeInit();
    // Applies the lines of `text` to CONFIG as described above.
    static void LoadFromText(std::string_view text);
};

}  // namespace Orvane
