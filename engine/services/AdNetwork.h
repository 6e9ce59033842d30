#pragma once
// The local stand-in for the mobile advert network, behaving towards its caller as the platform
// plug-in does, so the advert manager runs its real code paths and a player sees adverts.
//
//   AdNetwork::Initialize(onComplete)    starts the network; onComplete gets the adapter map
//                                        (one local adapter, ready)
//   FullScreenAd(kind, unit, handlers)   an interstitial or rewarded advert: Load, IsLoaded, Show
//   BannerView(unit, size, position, h)  a banner: LoadAd, Show, Hide, SetPosition
//
// Behaviour comes from ads-network.json (AdNetworkSettings.h), read at Initialize; chances are
// drawn from the network's own generator (SetSeed; the command line's --seed), always on the
// main thread in call order, so a seeded run repeats itself. Time is unscaled engine time: a load
// settles `loadLatency` seconds after the request; a full-screen advert plays for `length`
// seconds. Only one full-screen advert is on the screen at a time.
//
// Presentation: headless (the default) a full-screen advert closes by itself at the end of its
// length, a rewarded one earning its reward first for a share `completionRate` of views. When the
// window shows adverts (SetInteractive(true)) the player closes them: showing() tells what to
// draw, CloseShowing() is the close button (once the length has passed; a rewarded advert earns
// its reward at that point), SkipShowing() ends a rewarded advert early without the reward.
//
// Threads: the API and the advert objects belong to the main thread; notifications (the start
// completion included) run on the network's worker thread. The network settles what is due at
// the update phase of each frame on the main thread, hands the notifications to the worker, and
// the next frame starts only once the worker has delivered them, so work a handler posts to the
// main thread runs at the start of that next frame. Once an advert object is destroyed, none of
// its notifications runs any more.
//
// Trace: every start, load request, load outcome, show, failed show, reward, close and paid
// impression is appended as one JSON line to ads.jsonl in the service data folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "engine/core/math/Vector.h"
#include "engine/services/AdNetworkSettings.h"
#include "engine/services/AdTypes.h"

namespace Engine::Services {

struct AdvertSlot;

// One full-screen advert of a unit. It loads, shows once and is then used up (make a new one for
// the next advert); a failed load may be tried again with the same object.
class FullScreenAd {
public:
    FullScreenAd(AdKind kind, std::string unitId, AdNotifications notifications);
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Outcome: loaded or failedToLoad. A load while one is in progress, or on a used advert,
    // fails at once.
    void Load();
    bool IsLoaded() const;
    // Outcome: failedToShow (not loaded, another advert on the screen, or the network's share of
    // failed shows: the advert is then used up), or paid at once and closed when it ends.
    void Show();
    // No notification of this advert runs after Destroy returns. Also done by the destructor.
    void Destroy();

private:
    std::shared_ptr<AdvertSlot> slot_;
};

// A banner of a unit. It is drawn while loaded and shown; each time it comes on the screen it
// reports a paid impression.
class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position, AdNotifications notifications);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Outcome: loaded or failedToLoad; may be called again to load a fresh banner.
    void LoadAd();
    bool IsLoaded() const;
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;
    void Destroy();

private:
    std::shared_ptr<AdvertSlot> slot_;
};

class AdNetwork {
public:
    static constexpr const char* TraceFile = "ads.jsonl";
    static constexpr const char* AdapterName = "LocalAdapter";

    // Reads ads-network.json (first call only), then reports the start status on the worker.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool initialized();
    static void SetSeed(uint32_t seed);
    static const AdNetworkSettings& settings();

    // The window's side.
    static void SetInteractive(bool interactive);
    struct ShowingAdvert {
        AdKind kind;
        float secondsLeft;  // of its length; 0 once it may be closed
        bool closable;      // the close button is offered
        bool skippable;     // a rewarded advert before its end: skipping forfeits the reward
    };
    static std::optional<ShowingAdvert> showing();
    static void CloseShowing();
    static void SkipShowing();
    struct VisibleBanner {
        AdPosition position;
        Vector2Int size;  // pixels
    };
    // The banner on the screen: loaded and shown (the most recently shown one if several are).
    static std::optional<VisibleBanner> visibleBanner();

    // Tests: the behaviour from now on, in place of the file's (a started network only).
    static void SetSettingsForTests(const AdNetworkSettings& settings);
    // Tests: waits until the worker has delivered everything handed to it.
    static void WaitIdle();
    // Tests: forgets the start, the settings, every advert and everything scheduled; the next
    // Initialize reads the file again. Its seed stays.
    static void Reset();
};

}  // namespace Engine::Services
