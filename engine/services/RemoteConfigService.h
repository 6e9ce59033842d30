#pragma once
// Remote-config stand-in. Remote values are read by FetchAndActivateAsync from remote-config.json
// in the service data folder (format and failures: RemoteConfigFile.h). No file means no remote
// values; a file that cannot be read or parsed fails the fetch and keeps the active values.
// The settings are honoured: a fetch within the minimum interval of the last successful one is
// served from that fetch without reading the file, and a fetch that would take longer than the
// time-out (see SetFetchLatencyForTests) fails. Completions run on a worker thread. Reading a
// value before the dependency check reported `Available` throws, as the real service does.
// Any thread.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Services {

struct RemoteConfigSettings {
    uint64_t fetchTimeoutInMilliseconds = 60000;
    uint64_t minimumFetchIntervalInMilliseconds = 12 * 60 * 60 * 1000;
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// One value as the service hands it out: text with typed readings that throw when the text
// does not read as that type.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
    const std::string& StringValue() const { return text_; }
    int64_t LongValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    ValueSource source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

class RemoteConfigService {
public:
    static RemoteConfigService& Instance();
    static constexpr const char* InputFile = "remote-config.json";

    void SetConfigSettingsAsync(RemoteConfigSettings settings, std::function<void()> onComplete);
    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> onComplete);
    // Fetches and activates; the completion says whether the fetch succeeded.
    void FetchAndActivateAsync(std::function<void(bool succeeded)> onComplete);

    // Keys of the active remote values and the defaults, sorted.
    std::vector<std::string> Keys() const;
    // The active remote value, else the default, else an empty static value.
    ConfigValue GetValue(const std::string& key) const;
    RemoteConfigSettings settings() const;

    // Test hooks. The time source answers milliseconds of a steady clock.
    void SetTimeSourceForTests(std::function<int64_t()> nowMilliseconds);
    void SetFetchLatencyForTests(uint64_t milliseconds);
    // Back to a fresh service: no values, default settings, real clock, no latency.
    void Reset();

private:
    bool FetchNow();
    int64_t Now() const;

    mutable std::mutex mutex_;
    RemoteConfigSettings settings_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> lastFetched_;
    std::optional<int64_t> lastFetchTime_;
    std::function<int64_t()> now_;
    uint64_t latency_ = 0;
};

}  // namespace Engine::Services
