/*
 * Loads a flat JSON object into a map of strings. Read checks the path, gathers the bytes up to a
 * cap and passes them to Parse, which can also be called directly on text in memory. Both report
 * failure through Failure, so an empty optional means an error was logged, while an empty map is a
 * valid result.
 */
#include "engine/services/RemoteConfigFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"

namespace Engine::Services::RemoteConfigFile {

namespace {
std::optional<Values> Failure(const std::string& path, const std::string& what) {
    Debug::LogError("RemoteConfig: " + path + " " + what);
    return std::nullopt;
}
}  // namespace

std::optional<Values> Read(const std::string& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // Comes before the test of ec, which may also be set for a missing file.
    if (status.type() == std::filesystem::file_type::not_found) return Values{};
    if (ec) return Failure(path, "cannot be read: " + ec.message());
    if (!std::filesystem::is_regular_file(status)) return Failure(path, "cannot be read: it is not a file");
    // stdio rather than a stream: a read error must not pass for the end of the file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return Failure(path, "cannot be opened");
    // Read in chunks and stop past the cap, whatever size the file claimed.
    std::string text;
    char chunk[64 * 1024];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get())) {
        text.append(chunk, n);
        // Checked after each chunk, so the text exceeds the cap by at most 64 KiB; exactly 4 MiB
        // is accepted.
        if (text.size() > kMaxBytes)
            return Failure(path, "is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB");
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(file.get())) return Failure(path, "cannot be read");
    return Parse(text, path);
}

std::optional<Values> Parse(std::string_view text, const std::string& path) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    // Empty text is not valid JSON, so an empty file fails where a missing one does not.
    if (doc.is_discarded() || !doc.is_object()) return Failure(path, "is not a JSON object");
    Values values;
    for (auto& [key, value] : doc.items()) {
        // Strings are taken apart from the rest because dump would put quotes around them; true
        // becomes "true" and 1.50 becomes "1.5".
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
