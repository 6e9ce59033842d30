/*
 * Turns the remote-config file into a flat map of text values. Read loads the file under a size
 * cap and hands the contents to Parse; both report trouble through Failure, so an empty map means
 * success without values, while nullopt means the input was unusable.
 */
#include "engine/services/RemoteConfigFile.h"

#include <nlohmann/json.hpp>
#include "engine/core/content/OutsideFile.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"

namespace Engine::Services::RemoteConfigFile {

namespace {
std::optional<Values> Failure(const std::string& message) {
    Debug::LogError("RemoteConfig: " + message);
    return std::nullopt;
}
}  // namespace

std::optional<Values> Read(const std::string& path) {
    auto read = OutsideFile::ReadText(path, kMaxBytes);
    if (read.missing()) return Values{};
    if (read.failed()) return Failure(read.message);
    return Parse(read.data, path);
}

std::optional<Values> Parse(std::string_view text, const std::string& path) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Failure(LogText::Escaped(path) + " is not a JSON object");
    Values values;
    for (auto& [key, value] : doc.items()) {
        // Strings lose their JSON quotes, other scalars keep the form dump() writes: "a" gives a,
        // 1.50 gives 1.5. Null counts as primitive too, so it needs its own exclusion.
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_primitive() && !value.is_null())
            values[key] = value.dump();
        else
            Debug::LogWarning("RemoteConfig: " + path + ": value of " + LogText::Excerpt(key) +
                              " is not text, skipped");
    }
    return values;
}

}  // namespace Engine::Services::RemoteConfigFile
