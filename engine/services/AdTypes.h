#pragma once
// The vocabulary of the local advert network (AdNetwork.h): advert kinds, errors, rewards, the
// start status with its adapter map, banner sizes, and the notifications an advert delivers.
// Plain values; any thread.
#include <functional>
#include <map>
#include <string>
#include "engine/core/math/Vector.h"
#include "engine/services/AdValue.h"

namespace Engine::Services {

enum class AdKind { Banner, Interstitial, Rewarded };
// "banner", "interstitial", "rewarded": the names of ads-network.json and ads.jsonl.
const char* AdKindName(AdKind kind);

// Where a banner sits on the screen.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdError {
    enum Code {
        InternalError = 0,
        InvalidRequest = 1,
        NoFill = 3,
        NotReady = 4,
        AlreadyShowing = 5,
        ShowFailed = 6
    };
    int code = InternalError;
    std::string message;
    // "Code 3: No fill."
    std::string ToString() const;
};

struct AdReward {
    std::string type;
    double amount = 0;
    // "1 coins"
    std::string ToString() const;
};

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State initializationState = State::NotReady;
    std::string description;
    int latencyMillis = 0;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapterStatusMap;
    // "LocalAdapter: Ready (local advert network)"; adapters joined by ", ".
    std::string ToString() const;
};

// A banner size in density-independent pixels (160 per inch).
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
    // The size on the current screen: density-independent pixels scaled by Screen::dpi / 160,
    // never below one pixel per unit. Main thread (reads the screen).
    Vector2Int InPixels() const;
};

// What an advert reports. Each is optional and runs on the network's worker thread, never on the
// main thread; a handler that touches engine or game state moves that work to the main thread
// (Engine::MainThread::Post). Full-screen adverts deliver loaded / failed to load / closed /
// failed to show / paid, rewarded ones also earned reward; banners loaded / failed to load / paid.
struct AdNotifications {
    std::function<void(const std::string& responseInfo)> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdReward&)> earnedReward;
    std::function<void(const AdValue&)> paid;
};

}  // namespace Engine::Services
