#pragma once
// Attribution stand-in. Start takes the app token and the environment; events (token, callback
// parameters, optional revenue) and ad-revenue records (source, revenue, currency, callback
// parameters) are kept in memory and appended as JSON lines to attribution.jsonl in the service
// data folder. Tokens are credentials of the app: the trace names each event token by a
// fingerprint (TokenFingerprint) and never holds the app token. A device id is generated on the
// first start on a device and kept in the preference store, as is the fingerprint key. Calls
// before a successful start are dropped with a warning, events without a token with an error
// line. Main thread (the preference store is main-thread only).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Services {

using CallbackParameters = std::vector<std::pair<std::string, std::string>>;

struct AttributionConfig {
    std::string appToken;
    std::string environment;  // "production" or "sandbox"
    std::string logLevel = "info";
};

struct AttributionEvent {
    std::string token;
    CallbackParameters callbackParameters;
    std::optional<double> revenue;
    std::string currency;
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    bool operator==(const AttributionEvent&) const = default;
};

struct AttributionAdRevenue {
    std::string source;
    std::optional<double> revenue;
    std::string currency;
    CallbackParameters callbackParameters;
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    bool operator==(const AttributionAdRevenue&) const = default;
};

class Attribution {
public:
    static Attribution& Instance();
    static constexpr const char* TraceFile = "attribution.jsonl";
    static constexpr const char* DeviceIdKey = "attribution_device_id";
    // The fingerprint key: 32 random bytes in hex, made once per installation.
    static constexpr const char* TraceKeyPref = "attribution_trace_key";
    static constexpr size_t kTraceKeyBytes = 32;

    void Start(const AttributionConfig& config);
    void TrackEvent(const AttributionEvent& event);
    void TrackAdRevenue(const AttributionAdRevenue& record);

    bool started() const;
    std::string environment() const;
    // The device id of this installation; empty before the first start.
    std::string deviceId() const;
    std::vector<AttributionEvent> events() const;
    std::vector<AttributionAdRevenue> adRevenues() const;

    // The name of a token in the trace: HMAC-SHA-256 of the token under this installation's
    // fingerprint key, 64 hex digits. Without the key a short token cannot be found by trying
    // every candidate; the key is read from the preference store, or made there (a damaged one
    // is replaced with a warning).
    std::string TokenFingerprint(const std::string& token);
    // Forgets the start, the records kept in memory and the key read from the preference store
    // (the trace file, the device id and the stored key stay).
    void Reset();

private:
    std::string FingerprintLocked(const std::string& token);
    const std::vector<uint8_t>& TraceKeyLocked();

    mutable std::mutex mutex_;
    std::vector<uint8_t> traceKey_;
    bool started_ = false;
    std::string environment_;
    std::string deviceId_;
    std::vector<AttributionEvent> events_;
    std::vector<AttributionAdRevenue> adRevenues_;
};

}  // namespace Engine::Services
