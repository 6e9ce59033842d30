/*
 * Records attribution events and ad revenue in memory and in a trace file, once Start has accepted
 * an app token. The Track methods build a JSON line, append it to the trace and then keep the
 * record, all under one mutex, so both hold the same order. Event tokens pass through a keyed
 * fingerprint on their way to the trace; its key is loaded on first use and cached. The mutex is
 * not recursive, so code that already holds it must call the methods ending in Locked.
 */
#include "engine/services/Attribution.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include "engine/core/logging/Log.h"
#include "engine/core/math/Random.h"
#include "engine/services/JsonLinesFile.h"
#include "engine/services/ServiceDataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace Engine::Services {

namespace {
using OrderedJson = nlohmann::ordered_json;

constexpr char kHexDigits[] = "0123456789abcdef";

std::string Hex(const uint8_t* bytes, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += kHexDigits[bytes[i] >> 4];
        out += kHexDigits[bytes[i] & 0x0f];
    }
    return out;
}

// Upper-case digits give -1, matching Hex, which writes lower case only; a stored key in upper
// case would count as damaged.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// None unless `text` is exactly `count` bytes in lower-case hex.
std::optional<std::vector<uint8_t>> FromHex(std::string_view text, size_t count) {
    // The exact length also makes the digit count even, so text[i + 1] below stays in range.
    if (text.size() != 2 * count) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "4f" gives 4 and 15, hence 79.
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::string NewDeviceId() {
    uint8_t bytes[16];
    Random::SecureBytes(bytes, sizeof bytes);
    // Byte 6 keeps its low four bits under a fixed 4, so 0xb7 becomes 0x47. Byte 8 keeps its low
    // six bits under binary 10, so 0xff becomes 0xbf.
    bytes[6] = (bytes[6] & 0x0f) | 0x40;  // random UUID layout
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    return Hex(bytes, 4) + "-" + Hex(bytes + 4, 2) + "-" + Hex(bytes + 6, 2) + "-" + Hex(bytes + 8, 2) + "-" +
           Hex(bytes + 10, 6);
}

OrderedJson ParametersJson(const CallbackParameters& parameters) {
    OrderedJson out = OrderedJson::object();
    // A repeated key keeps only its last value in the trace, while the record in memory keeps each
    // pair.
    for (auto& [k, v] : parameters) out[k] = v;
    return out;
}

void Trace(OrderedJson line) {
    AppendJsonLine(ServiceDataFolder::PathOf(Attribution::TraceFile), line);
}
}  // namespace

Attribution& Attribution::Instance() {
    static Attribution instance;
    return instance;
}

std::string Attribution::TokenFingerprint(const std::string& token) {
    std::lock_guard lock(mutex_);
    return FingerprintLocked(token);
}

// The caller must hold mutex_, since this may load or create the cached key.
std::string Attribution::FingerprintLocked(const std::string& token) {
    const std::vector<uint8_t>& key = TraceKeyLocked();
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC returns null on failure. The exception then leaves TrackEvent before its trace line and
    // its record are written, and the lock guard frees the mutex.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const uint8_t*>(token.data()), token.size(), digest, &length))
        throw std::runtime_error("Attribution: the token fingerprint cannot be computed");
    return Hex(digest, length);
}

const std::vector<uint8_t>& Attribution::TraceKeyLocked() {
    // An empty traceKey_ means "not loaded yet", so the preference store is read once until Reset
    // clears the cache.
    if (!traceKey_.empty()) return traceKey_;
    std::string stored = PlayerPrefs::GetString(TraceKeyPref);
    if (auto key = FromHex(stored, kTraceKeyBytes)) {
        traceKey_ = std::move(*key);
        return traceKey_;
    }
    // An empty string is the normal first run and gives no warning. After a replacement the same
    // token gets a different fingerprint, so new trace lines no longer match older ones.
    if (!stored.empty()) Debug::LogWarning("Attribution: the stored trace key is damaged; a new one is made");
    traceKey_.resize(kTraceKeyBytes);
    Random::SecureBytes(traceKey_.data(), traceKey_.size());
    PlayerPrefs::SetString(TraceKeyPref, Hex(traceKey_.data(), traceKey_.size()));
    return traceKey_;
}

void Attribution::Start(const AttributionConfig& config) {
    // Tested before anything is written, so a refused start creates no device id and leaves an
    // earlier successful start in force.
    if (config.appToken.empty()) {
        Debug::LogError("Attribution: start refused, no app token");
        return;
    }
    std::string id = PlayerPrefs::GetString(DeviceIdKey);
    if (id.empty()) {
        id = NewDeviceId();
        PlayerPrefs::SetString(DeviceIdKey, id);
    }
    std::lock_guard lock(mutex_);
    started_ = true;
    environment_ = config.environment;
    deviceId_ = id;
    OrderedJson line;
    line["type"] = "start";
    line["environment"] = config.environment;
    line["deviceId"] = id;
    Trace(std::move(line));
}

void Attribution::TrackEvent(const AttributionEvent& event) {
    std::lock_guard lock(mutex_);
    if (!started_) {
        Debug::LogWarning("Attribution: event dropped, not started");
        return;
    }
    if (event.token.empty()) {
        Debug::LogError("Attribution: event without a token dropped");
        return;
    }
    OrderedJson line;
    line["type"] = "event";
    // Only the trace line gets the fingerprint; the copy pushed to events_ still holds the raw
    // token.
    line["token"] = FingerprintLocked(event.token);
    line["callbackParameters"] = ParametersJson(event.callbackParameters);
    // Tests whether a revenue was set, not its amount: a revenue of 0 is still written, with its
    // currency.
    if (event.revenue) {
        line["revenue"] = *event.revenue;
        line["currency"] = event.currency;
    }
    Trace(std::move(line));
    events_.push_back(event);
}

void Attribution::TrackAdRevenue(const AttributionAdRevenue& record) {
    std::lock_guard lock(mutex_);
    if (!started_) {
        Debug::LogWarning("Attribution: ad revenue dropped, not started");
        return;
    }
    OrderedJson line;
    line["type"] = "ad_revenue";
    line["source"] = record.source;
    if (record.revenue) {
        line["revenue"] = *record.revenue;
        line["currency"] = record.currency;
    }
    line["callbackParameters"] = ParametersJson(record.callbackParameters);
    Trace(std::move(line));
    adRevenues_.push_back(record);
}

bool Attribution::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::string Attribution::environment() const {
    std::lock_guard lock(mutex_);
    return environment_;
}

std::string Attribution::deviceId() const {
    std::lock_guard lock(mutex_);
    return deviceId_;
}

std::vector<AttributionEvent> Attribution::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<AttributionAdRevenue> Attribution::adRevenues() const {
    std::lock_guard lock(mutex_);
    return adRevenues_;
}

void Attribution::Reset() {
    std::lock_guard lock(mutex_);
    started_ = false;
    environment_.clear();
    deviceId_.clear();
    events_.clear();
    adRevenues_.clear();
    // Makes the next fingerprint read the stored key again, which gives the same fingerprints as
    // long as that entry is unchanged.
    traceKey_.clear();
}

}  // namespace Engine::Services
