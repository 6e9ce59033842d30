// Feeds arbitrary bytes to the reader of remote-config.json, then reads the values it gives as the
// remote config and as the typed remote values. Nothing may crash or narrow a number with
// undefined behaviour, and no log line may hold a raw control character whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include "engine/core/logging/Log.h"
#include "fuzz/FuzzSupport.h"
#include "engine/services/RemoteConfigFile.h"
#include "engine/services/RemoteConfigService.h"
#include "sdk/config/RemoteConfig.h"

namespace {
// Every typed reading of a value either gives a value or raises std::invalid_argument.
void ReadTyped(const std::string& text) {
    Engine::Services::ConfigValue value(text, Engine::Services::ValueSource::RemoteValue);
    try {
        (void)value.LongValue();
    } catch (const std::invalid_argument& e) {
        FuzzSupport::CheckLine(Engine::LogType::Error, e.what());
    }
    try {
        (void)value.DoubleValue();
    } catch (const std::invalid_argument& e) {
        FuzzSupport::CheckLine(Engine::LogType::Error, e.what());
    }
    try {
        (void)value.BooleanValue();
    } catch (const std::invalid_argument& e) {
        FuzzSupport::CheckLine(Engine::LogType::Error, e.what());
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::CheckEveryLogLine();
    auto values = Engine::Services::RemoteConfigFile::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "remote-config.json");
    if (!values) return 0;
    for (auto& [key, text] : *values) ReadTyped(text);
    try {
        Orvane::RemoteConfig config = Orvane::RemoteConfig::FromStrings(*values);
        if (!(config.timeBetweenShowInterstitial == config.timeBetweenShowInterstitial)) __builtin_trap();
        (void)config.ToJson().dump();
    } catch (const std::invalid_argument& e) {
        FuzzSupport::CheckLine(Engine::LogType::Error, e.what());
    }
    return 0;
}
