#include "engine/services/Attribution.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/JsonLinesFile.h"
#include "engine/services/ServiceDataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace Engine::Services {

namespace {
using OrderedJson = nlohmann::ordered_json;

std::string NewDeviceId() {
    uint8_t bytes[16];
    Random::SecureBytes(bytes, sizeof bytes);
    bytes[6] = (bytes[6] & 0x0f) | 0x40;  // random UUID layout
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    std::string id;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        id += hex;
    }
    return id;
}

OrderedJson ParametersJson(const CallbackParameters& parameters) {
    OrderedJson out = OrderedJson::object();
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
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : token) h = (h ^ c) * 16777619u;
    char out[16];
    std::snprintf(out, sizeof out, "#%08x", h);
    return out;
}

void Attribution::Start(const AttributionConfig& config) {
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
    line["token"] = TokenFingerprint(event.token);
    line["callbackParameters"] = ParametersJson(event.callbackParameters);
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
}

}  // namespace Engine::Services
