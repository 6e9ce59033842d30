/*
 * Formats advert kinds, errors, rewards and adapter states as text, and converts a banner size to
 * screen pixels. The functions keep no state; only InPixels reads something beyond its object, the
 * screen's dpi.
 */
#include "engine/services/AdTypes.h"

#include <algorithm>
#include <charconv>
#include "engine/core/runtime/Application.h"

namespace Engine::Services {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            break;
    }
    return "rewarded";
}

std::string AdError::ToString() const {
    return "Code " + std::to_string(code) + ": " + message;
}

std::string AdReward::ToString() const {
    char buf[32];
    // Gives the shortest text that reads back as the same double, whatever the locale: 1.0 becomes
    // "1".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return std::string(buf, end) + " " + type;
}

std::string InitializationStatus::ToString() const {
    std::string text;
    for (auto& [name, status] : adapterStatusMap) {
        if (!text.empty()) text += ", ";
        text +=
            name + ": " + (status.initializationState == AdapterStatus::State::Ready ? "Ready" : "NotReady");
        if (!status.description.empty()) text += " (" + status.description + ")";
    }
    return text;
}

Vector2Int AdSize::InPixels() const {
    float scale = std::max(1.0f, Screen::dpi() / 160.0f);
    // Adding 0.5 before the cast rounds to the nearest pixel: at 420 dpi the scale is 2.625, and
    // 320 x 50 becomes 840 x 131.
    return {static_cast<int>(static_cast<float>(width) * scale + 0.5f),
            static_cast<int>(static_cast<float>(height) * scale + 0.5f)};
}

}  // namespace Engine::Services
