/*
 * Plays the part of an advert network on the engine's own clock. Calls on the advert objects
 * change a shared slot on the main thread and put timed work, such as a load's outcome or the end
 * of a show, into a heap. Settle runs what is due each frame, and the notifications queued by then
 * go to the worker as one batch, which the next frame's input phase waits for. Slots are shared by
 * the advert object, the scheduled actions and the queued notifications, so destroying an advert
 * sets flags that later work checks.
 */
#include "engine/services/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"
#include "engine/services/JsonLinesFile.h"
#include "engine/services/SerialWorker.h"
#include "engine/services/ServiceDataFolder.h"

namespace Engine::Services {

// One advert object's state. The kind, unit and handlers never change after construction; the
// rest belongs to the main thread, except `muted`, which the worker reads under deliveryMutex.
struct AdvertSlot {
    // A full-screen advert goes Idle, Loading, Loaded, Showing, Used; a load without fill returns
    // it to Idle, and a show that fails by chance takes it from Loaded straight to Used. A banner
    // moves among the first three only, and whether it is on show is kept in `visible`.
    enum class State { Idle, Loading, Loaded, Showing, Used };

    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    AdNotifications notifications;

    State state = State::Idle;
    bool destroyed = false;
    bool visible = false;  // banners
    AdPosition position = AdPosition::Bottom;
    AdSize size;
    uint64_t shownOrder = 0;

    // Held for the whole of a handler's call, so Destroy can wait for it to end. It is not
    // recursive: a handler must not destroy its own advert from the worker.
    std::mutex deliveryMutex;
    bool muted = false;
};

namespace {
using OrderedJson = nlohmann::ordered_json;
using SlotPtr = std::shared_ptr<AdvertSlot>;

struct Scheduled {
    double due;
    uint64_t sequence;
    std::function<void()> action;
    // A min-heap on (due, sequence): equal times keep the order of scheduling.
    bool operator>(const Scheduled& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
};

struct State {
    AdNetworkSettings settings;
    bool started = false;
    bool interactive = false;
    std::mt19937 random;
    // Set by the first SetSeed and kept by Reset, so a later Initialize continues the generator
    // instead of seeding it afresh.
    bool seeded = false;
    std::vector<Scheduled> schedule;
    uint64_t nextSequence = 0;
    std::vector<std::function<void()>> deliveries;  // handed to the worker at the end of Settle
    SlotPtr showing;
    double showStart = 0;
    // Set by Finish when the length has passed. From then on an interactive advert may be closed
    // and no longer skipped.
    bool showFinished = false;
    // Weak, so this list does not keep a banner alive after its BannerView has gone.
    std::vector<std::weak_ptr<AdvertSlot>> banners;
    uint64_t bannerOrder = 0;
    SerialWorker worker;  // the network's own thread on a phone
};
// Never destroyed: adverts held by other statics (the SDK's manager) may be released during
// static teardown, after this would otherwise be gone. The worker has stopped by then (EndRun).
State& S() {
    static State& s = *new State;
    return s;
}

double Now() {
    return Time::unscaledTimeAsDouble();
}

void At(double due, std::function<void()> action) {
    State& s = S();
    s.schedule.push_back({due, s.nextSequence++, std::move(action)});
    std::push_heap(s.schedule.begin(), s.schedule.end(), std::greater<>());
}

// The generator gives 32-bit values, so dividing by 2^32 lands in [0, 1): a share of 1 always
// succeeds and 0 never does. Each call uses up one draw whatever the share, so adding, removing or
// reordering calls changes what a seeded run does.
bool Chance(float share) {
    return static_cast<double>(S().random()) / 4294967296.0 < static_cast<double>(share);
}

// Queues a notification of `slot` for the worker; it is dropped if the advert is destroyed first.
void Notify(const SlotPtr& slot, std::function<void(const AdNotifications&)> call) {
    S().deliveries.push_back([slot, call = std::move(call)] {
        std::lock_guard lock(slot->deliveryMutex);
        if (!slot->muted) call(slot->notifications);
    });
}

void Trace(const char* type, const AdvertSlot* slot, OrderedJson extra = OrderedJson::object()) {
    OrderedJson line;
    // Rounded to milliseconds: 1.23456 is written as 1.235.
    line["time"] = std::round(Now() * 1000) / 1000;
    line["type"] = type;
    if (slot) {
        line["kind"] = AdKindName(slot->kind);
        line["unit"] = slot->unitId;
    }
    // Added last, so a key that repeats one above replaces its value. The reward line does this
    // with `type`, where both values are "reward".
    for (auto& [key, value] : extra.items()) line[key] = value;
    AppendJsonLine(ServiceDataFolder::PathOf(AdNetwork::TraceFile), line);
}

const AdKindSettings& SettingsOf(const AdvertSlot& slot) {
    return S().settings.For(slot.kind);
}

// Called when a full-screen advert starts, when a loaded banner is shown, and when a visible
// banner finishes loading. The value is copied into the notification, so a later change of
// settings does not alter what is reported.
void Paid(const SlotPtr& slot) {
    AdValue value{SettingsOf(*slot).revenueMicros, S().settings.currencyCode, AdValue::Precision::Precise};
    Trace("paid", slot.get(), {{"valueMicros", value.valueMicros}, {"currencyCode", value.currencyCode}});
    Notify(slot, [value](const AdNotifications& n) {
        if (n.paid) n.paid(value);
    });
}

// Leaves the slot's state alone; the caller sets it where it has to change. The handler runs later
// on the worker, not inside the caller's Load.
void FailLoad(const SlotPtr& slot, AdError error) {
    Trace("load_failed", slot.get(), {{"error", error.ToString()}});
    Notify(slot, [error](const AdNotifications& n) {
        if (n.failedToLoad) n.failedToLoad(error);
    });
}

void FailShow(const SlotPtr& slot, AdError error) {
    Trace("show_failed", slot.get(), {{"error", error.ToString()}});
    Notify(slot, [error](const AdNotifications& n) {
        if (n.failedToShow) n.failedToShow(error);
    });
}

void Load(const SlotPtr& slot) {
    if (slot->destroyed) return;
    if (!S().started) return FailLoad(slot, {AdError::InternalError, "The advert network has not started."});
    // Tested before the check below, so that a second request during a load is reported as in
    // progress rather than as loaded already.
    if (slot->state == AdvertSlot::State::Loading)
        return FailLoad(slot, {AdError::InvalidRequest, "A load of this advert is in progress."});
    // A banner passes here even when loaded, since it may be refreshed. During the refresh it is
    // Loading, so visibleBanner leaves it out until the new load fills.
    if (slot->kind != AdKind::Banner && slot->state != AdvertSlot::State::Idle)
        return FailLoad(slot, {AdError::InvalidRequest, "This advert has loaded already; make a new one."});
    const AdKindSettings& settings = SettingsOf(*slot);
    // Drawn at the request, not when the load settles, so the order of draws follows the order of
    // calls and not the latencies.
    bool fills = Chance(settings.fillRate);
    slot->state = AdvertSlot::State::Loading;
    Trace("load", slot.get());
    At(Now() + settings.loadLatency, [slot, fills] {
        // The advert may have been destroyed while the load was pending; the captured pointer
        // keeps the slot valid for this test.
        if (slot->destroyed) return;
        if (!fills) {
            slot->state = AdvertSlot::State::Idle;
            return FailLoad(slot, {AdError::NoFill, "No fill."});
        }
        slot->state = AdvertSlot::State::Loaded;
        Trace("loaded", slot.get());
        std::string info = std::string(AdNetwork::AdapterName) + " filled " + slot->unitId;
        Notify(slot, [info](const AdNotifications& n) {
            if (n.loaded) n.loaded(info);
        });
        if (slot->kind == AdKind::Banner && slot->visible) Paid(slot);  // the new banner is on the screen
    });
}

void Close(SlotPtr slot, bool skipped) {  // by value: callers pass the showing advert
    State& s = S();
    // CloseShowing and SkipShowing pass this very pointer, so `slot` has to be a copy to stay
    // usable after the reset.
    s.showing.reset();
    slot->state = AdvertSlot::State::Used;
    Trace("close", slot.get(), {{"skipped", skipped}});
    Notify(slot, [](const AdNotifications& n) {
        if (n.closed) n.closed();
    });
}

void Finish(const SlotPtr& slot) {
    State& s = S();
    // The advert may have been skipped or destroyed since it was scheduled, and another may be on
    // the screen by now. Without this test the old timer would finish the new advert.
    if (s.showing != slot) return;
    s.showFinished = true;
    // An interactive view that reaches its end earns the reward without a draw; a headless one
    // earns it by chance.
    if (slot->kind == AdKind::Rewarded && (s.interactive || Chance(SettingsOf(*slot).completionRate))) {
        AdReward reward{"reward", 1};
        Trace("reward", slot.get(), {{"type", reward.type}, {"amount", reward.amount}});
        Notify(slot, [reward](const AdNotifications& n) {
            if (n.earnedReward) n.earnedReward(reward);
        });
    }
    // An interactive advert stays on the screen until CloseShowing.
    if (!s.interactive) Close(slot, false);
}

void Show(const SlotPtr& slot) {
    State& s = S();
    if (slot->destroyed) return;
    if (slot->state != AdvertSlot::State::Loaded)
        return FailShow(slot, {AdError::NotReady, "The advert is not loaded."});
    // The state stays Loaded, so the same advert can be shown once the screen is free.
    if (s.showing) return FailShow(slot, {AdError::AlreadyShowing, "Another advert is on the screen."});
    const AdKindSettings& settings = SettingsOf(*slot);
    if (Chance(settings.failedShowRate)) {
        slot->state = AdvertSlot::State::Used;
        return FailShow(slot, {AdError::ShowFailed, "The advert could not be shown."});
    }
    slot->state = AdvertSlot::State::Showing;
    s.showing = slot;
    s.showStart = Now();
    s.showFinished = false;
    Trace("show", slot.get());
    Paid(slot);
    // Stays in the schedule even if the advert leaves the screen early; Finish then does nothing.
    At(Now() + settings.length, [slot] { Finish(slot); });
}

void Destroy(const SlotPtr& slot) {
    if (slot->destroyed) return;
    slot->destroyed = true;
    {
        std::lock_guard lock(slot->deliveryMutex);  // waits out a notification being delivered
        slot->muted = true;
    }
    // Frees the screen for the next advert, with no close trace and no closed notification.
    if (S().showing == slot) S().showing.reset();
}

// Update phase: settles everything due and hands the notifications to the worker.
void Settle() {
    State& s = S();
    double now = Now();
    // At time 1.5, entries due at 1.0 and 1.4 both run, in that order, and one due at 1.6 waits
    // for a later frame.
    while (!s.schedule.empty() && s.schedule.front().due <= now) {
        // Moves the earliest entry to the back. It is taken out before it runs, so an action may
        // schedule more work without disturbing the heap.
        std::pop_heap(s.schedule.begin(), s.schedule.end(), std::greater<>());
        auto action = std::move(s.schedule.back().action);
        s.schedule.pop_back();
        action();
    }
    if (!s.deliveries.empty()) s.worker.Post(std::exchange(s.deliveries, {}));
}

// The end of a run: what was handed out is delivered, the rest belonged to this run's clock.
void EndRun() {
    State& s = S();
    s.worker.Stop();
    // Unlike Reset, the end of a run leaves the start, the settings and the banners in place.
    s.schedule.clear();
    s.deliveries.clear();
    s.showing.reset();
}

// Exists for its initialiser, which registers the frame systems and the shutdown hook during
// static initialisation.
const bool s_installed = [] {
    // Before the main-thread queue runs, so what the handlers posted runs in this frame.
    Runtime::AddSystem(Phase::Input, 1000, [] { S().worker.WaitIdle(); });
    Runtime::AddSystem(Phase::Update, -100, Settle);
    Runtime::AddShutdownHook(EndRun);
    return true;
}();

SlotPtr NewSlot(AdKind kind, std::string unitId, AdNotifications notifications) {
    auto slot = std::make_shared<AdvertSlot>();
    slot->kind = kind;
    slot->unitId = std::move(unitId);
    slot->notifications = std::move(notifications);
    return slot;
}
}  // namespace

FullScreenAd::FullScreenAd(AdKind kind, std::string unitId, AdNotifications notifications) {
    if (kind == AdKind::Banner)
        throw std::invalid_argument("a full-screen advert is an interstitial or rewarded");
    slot_ = NewSlot(kind, std::move(unitId), std::move(notifications));
}
FullScreenAd::~FullScreenAd() {
    Destroy();
}
void FullScreenAd::Load() {
    Services::Load(slot_);
}
bool FullScreenAd::IsLoaded() const {
    return !slot_->destroyed && slot_->state == AdvertSlot::State::Loaded;
}
void FullScreenAd::Show() {
    Services::Show(slot_);
}
void FullScreenAd::Destroy() {
    Services::Destroy(slot_);
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position, AdNotifications notifications) {
    slot_ = NewSlot(AdKind::Banner, std::move(unitId), std::move(notifications));
    slot_->size = size;
    slot_->position = position;
    S().banners.push_back(slot_);
}
BannerView::~BannerView() {
    Destroy();
}
void BannerView::LoadAd() {
    Services::Load(slot_);
}
bool BannerView::IsLoaded() const {
    return !slot_->destroyed && slot_->state == AdvertSlot::State::Loaded;
}
void BannerView::Show() {
    // Showing a visible banner again neither pays again nor changes which banner is on top.
    if (slot_->destroyed || slot_->visible) return;
    slot_->visible = true;
    slot_->shownOrder = ++S().bannerOrder;
    if (slot_->state == AdvertSlot::State::Loaded) Paid(slot_);
}
void BannerView::Hide() {
    slot_->visible = false;
}
void BannerView::SetPosition(AdPosition position) {
    slot_->position = position;
}
float BannerView::GetWidthInPixels() const {
    return static_cast<float>(slot_->size.InPixels().x);
}
float BannerView::GetHeightInPixels() const {
    return static_cast<float>(slot_->size.InPixels().y);
}
void BannerView::Destroy() {
    Services::Destroy(slot_);
    // Services::Destroy does not touch the list, so the entry is removed here.
    std::erase_if(S().banners, [this](const std::weak_ptr<AdvertSlot>& b) { return b.lock() == slot_; });
}

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    State& s = S();
    if (!s.started) {
        s.settings = AdNetworkSettings::Read(ServiceDataFolder::PathOf(AdNetworkSettings::FileName));
        if (!s.seeded) SetSeed(std::random_device{}());
        s.started = true;
        Trace("start", nullptr, {{"adapter", AdapterName}});
    }
    InitializationStatus status;
    status.adapterStatusMap[AdapterName] = {AdapterStatus::State::Ready, "local advert network", 0};
    // Due at once, but it still waits for Settle, so onComplete never runs inside this call.
    // Repeated calls report too.
    At(Now(), [status, onComplete = std::move(onComplete)] {
        S().deliveries.push_back([status, onComplete] {
            if (onComplete) onComplete(status);
        });
    });
}

bool AdNetwork::initialized() {
    return S().started;
}

void AdNetwork::SetSeed(uint32_t seed) {
    S().random.seed(seed);
    S().seeded = true;
}

const AdNetworkSettings& AdNetwork::settings() {
    return S().settings;
}

// Read when the length ends, so a change during a show decides how that advert ends.
void AdNetwork::SetInteractive(bool interactive) {
    S().interactive = interactive;
}

std::optional<AdNetwork::ShowingAdvert> AdNetwork::showing() {
    State& s = S();
    if (!s.showing) return std::nullopt;
    float left = static_cast<float>(SettingsOf(*s.showing).length - (Now() - s.showStart));
    bool rewarded = s.showing->kind == AdKind::Rewarded;
    // The flag decides, not the clock: for a length of 5 begun at 10, 3 seconds are left at 12,
    // and past 15 it stays at 0 but is not closable until Finish has run.
    return ShowingAdvert{s.showing->kind, s.showFinished ? 0 : std::max(0.0f, left), s.showFinished,
                         rewarded && !s.showFinished};
}

void AdNetwork::CloseShowing() {
    State& s = S();
    if (s.showing && s.showFinished) Close(s.showing, false);
}

void AdNetwork::SkipShowing() {
    State& s = S();
    if (s.showing && s.showing->kind == AdKind::Rewarded && !s.showFinished) Close(s.showing, true);
}

std::optional<AdNetwork::VisibleBanner> AdNetwork::visibleBanner() {
    const AdvertSlot* top = nullptr;
    // The raw pointer in `top` outlives the lock because the BannerView holds the slot and is
    // destroyed on the main thread.
    for (auto& weak : S().banners)
        if (auto b = weak.lock(); b && !b->destroyed && b->visible && b->state == AdvertSlot::State::Loaded)
            if (!top || b->shownOrder > top->shownOrder) top = b.get();
    if (!top) return std::nullopt;
    return VisibleBanner{top->position, top->size.InPixels()};
}

// Loads and shows already scheduled keep their times; values looked up later, such as the revenue,
// come from the new settings.
void AdNetwork::SetSettingsForTests(const AdNetworkSettings& settings) {
    S().settings = settings;
}

void AdNetwork::WaitIdle() {
    S().worker.WaitIdle();
}

void AdNetwork::Reset() {
    State& s = S();
    // Stopped first, before the banners are destroyed and the queues emptied.
    s.worker.Stop();
    for (auto& weak : s.banners)
        if (auto b = weak.lock()) Services::Destroy(b);
    s.banners.clear();
    s.schedule.clear();
    s.deliveries.clear();
    s.showing.reset();
    s.started = false;
    s.interactive = false;
    s.settings = {};
}

}  // namespace Engine::Services
