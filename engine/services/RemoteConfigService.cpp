/*
 * Holds default and fetched key-value texts behind one mutex and turns them into typed readings on
 * request. A fetch runs on a background worker, checks readiness, throttling and the simulated
 * latency in that order, then replaces the active map as a whole. Lookups prefer the active map
 * over the defaults, so a key that vanishes from the input file falls back to its default after
 * the next successful read. Completions run with the mutex released and may call back into the
 * service.
 */
#include "engine/services/RemoteConfigService.h"

#include <charconv>
#include <chrono>
#include <stdexcept>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/services/BackgroundTasks.h"
#include "engine/services/RemoteConfigFile.h"
#include "engine/services/ServiceApp.h"
#include "engine/services/ServiceDataFolder.h"

namespace Engine::Services {

namespace {
// The whole text must be one number: "3.5" read as an integer stops at the dot, so p != end and it
// throws. from_chars also rejects leading spaces, a leading plus sign and values out of range, and
// ignores the locale.
template <class T>
T ReadNumber(const std::string& text, const char* kind) {
    T v{};
    auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty())
        throw std::invalid_argument("remote value '" + LogText::Excerpt(text) + "' is not " + kind);
    return v;
}
}  // namespace

int64_t ConfigValue::LongValue() const {
    return ReadNumber<int64_t>(text_, "an integer");
}
double ConfigValue::DoubleValue() const {
    return ReadNumber<double>(text_, "a number");
}
// Matching is exact and case-sensitive, so "True" throws, as does the empty text of a missing key.
bool ConfigValue::BooleanValue() const {
    if (text_ == "true" || text_ == "1") return true;
    if (text_ == "false" || text_ == "0") return false;
    throw std::invalid_argument("remote value '" + LogText::Excerpt(text_) + "' is not a boolean");
}

RemoteConfigService& RemoteConfigService::Instance() {
    static RemoteConfigService instance;
    return instance;
}

// The settings are in force when this returns; only the completion is deferred to a worker.
void RemoteConfigService::SetConfigSettingsAsync(RemoteConfigSettings settings,
                                                 std::function<void()> onComplete) {
    {
        std::lock_guard lock(mutex_);
        settings_ = settings;
    }
    BackgroundTasks::Run([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// Replaces the whole default map instead of merging into it, so keys of an earlier call are gone.
void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                           std::function<void()> onComplete) {
    {
        std::lock_guard lock(mutex_);
        defaults_ = std::move(defaults);
    }
    BackgroundTasks::Run([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void RemoteConfigService::FetchAndActivateAsync(std::function<void(bool)> onComplete) {
    // Capturing this is valid because the instance is a function-local static, which outlives
    // workers joined before static teardown.
    BackgroundTasks::Run([this, onComplete = std::move(onComplete)] {
        bool ok = FetchNow();
        if (onComplete) onComplete(ok);
    });
}

bool RemoteConfigService::FetchNow() {
    std::unique_lock lock(mutex_);
    if (!ServiceApp::ready()) {
        Debug::LogError("RemoteConfig: fetch refused, dependencies not available");
        return false;
    }
    // Taken before the file is read, so the interval counts from the start of the fetch.
    int64_t now = Now();
    // With an interval of 1000 ms and a last fetch at 5000, a call at 5999 is throttled and one at
    // 6000 goes on. This precedes the latency test, so a throttled call succeeds whatever the
    // latency.
    if (lastFetchTime_ && lastFetched_ &&
        now - *lastFetchTime_ < static_cast<int64_t>(settings_.minimumFetchIntervalInMilliseconds)) {
        active_ = *lastFetched_;  // throttled: the last fetch answers
        return true;
    }
    // Nothing waits here: the latency is only compared, and one equal to the time-out still
    // passes.
    if (latency_ > settings_.fetchTimeoutInMilliseconds) {
        Debug::LogWarning("RemoteConfig: fetch timed out");
        return false;
    }
    std::string path = ServiceDataFolder::PathOf(InputFile);
    // The file is read without the mutex, so lookups on other threads do not wait for the disk.
    lock.unlock();
    auto values = RemoteConfigFile::Read(path);
    lock.lock();
    // Leaves the fetch time untouched, so a failed read does not throttle the next attempt.
    if (!values) return false;
    // The copy must come before the move below, which empties the source.
    lastFetched_ = *values;
    lastFetchTime_ = now;
    active_ = std::move(*values);
    return true;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::lock_guard lock(mutex_);
    // The map both merges duplicates and sorts: defaults b, a with active b, c give a, b, c.
    std::map<std::string, bool> all;
    for (auto& [k, v] : defaults_) all[k] = true;
    for (auto& [k, v] : active_) all[k] = true;
    std::vector<std::string> keys;
    for (auto& [k, v] : all) keys.push_back(k);
    return keys;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (!ServiceApp::ready())
        throw std::logic_error("remote config read before the dependencies were available");
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

RemoteConfigSettings RemoteConfigService::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void RemoteConfigService::SetTimeSourceForTests(std::function<int64_t()> nowMilliseconds) {
    std::lock_guard lock(mutex_);
    now_ = std::move(nowMilliseconds);
}

void RemoteConfigService::SetFetchLatencyForTests(uint64_t milliseconds) {
    std::lock_guard lock(mutex_);
    latency_ = milliseconds;
}

void RemoteConfigService::Reset() {
    std::lock_guard lock(mutex_);
    settings_ = {};
    defaults_.clear();
    active_.clear();
    lastFetched_.reset();
    lastFetchTime_.reset();
    now_ = nullptr;
    latency_ = 0;
}

// Called with mutex_ held, so an injected time source must not call back into this service.
int64_t RemoteConfigService::Now() const {
    if (now_) return now_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace Engine::Services
