/*
 * Keeps the preferences as one JSON object in memory, and each access goes through Loaded, which
 * reads the file when the path differs from the one last loaded. Changes only mark the store
 * dirty. Save or the quit hook then writes the whole object out, and the typed getters check the
 * stored kind before converting.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include "engine/core/content/JsonValues.h"
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/storage/Storage.h"

namespace Engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const char* const PlayerPrefs::kFileName = "PlayerPrefs.json";

namespace {
// Ints are stored as JSON integers and floats as JSON floats, so each key keeps its kind.
struct Store {
    Json values = Json::object();
    fs::path loadedFrom;
    bool loaded = false;
    bool dirty = false;
};
Store& S() {
    static Store s;
    return s;
}

fs::path FilePath() {
    return Storage::dataDir() / PlayerPrefs::kFileName;
}

// Answers a null value for anything but a flat object of numbers and strings. A single nested
// object, boolean or null rejects the whole file, not just that key.
Json ParseStore(const Storage::Bytes& bytes) {
    Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Json();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!it->is_number() && !it->is_string()) return Json();
    return j;
}

Store& Loaded() {
    Store& s = S();
    fs::path path = FilePath();
    if (s.loaded && s.loadedFrom == path) return s;
    s = Store{};
    // Set before the read, so a broken file is reported once and not read again on every access.
    s.loaded = true;
    s.loadedFrom = path;
    std::error_code ec;
    if (!fs::exists(path, ec)) return s;
    std::optional<Storage::Bytes> bytes = Storage::ReadAllBytes(path);
    Json parsed = bytes ? ParseStore(*bytes) : Json();
    if (parsed.is_object())
        s.values = std::move(parsed);
    else
        Debug::LogWarning("PlayerPrefs: cannot read " + path.string() + ", starting with no preferences");
    return s;
}

// The pointer goes into the live store: use it before the next change, delete or reload.
const Json* Find(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

void Put(std::string_view key, Json value) {
    Store& s = Loaded();
    s.values[std::string(key)] = std::move(value);
    s.dirty = true;
}

// The initializer of this constant registers the hook during static initialization, with no call
// needed from elsewhere.
const bool kSavedAtQuit = [] {
    Runtime::AddShutdownHook([] {
        // Looks at S() and not Loaded(), so a run that never touched the preferences reads no file
        // at quit.
        if (!S().dirty) return;
        try {
            PlayerPrefs::Save();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("PlayerPrefs: ") + e.what());
        }
    });
    return true;
}();
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

// A value from the file that the asked kind cannot hold (an integer beyond int, a float beyond
// float) reads as the default, like a value of another kind.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Json* v = Find(key);
    return v && v->is_number_integer() && NumberFits<int>(*v) ? v->get<int>() : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; they would come back as null.
    Put(key, std::isfinite(value) ? Json(static_cast<double>(value)) : Json(0.0));
}

// Integers are not converted: after SetInt of 1, GetFloat with default 0.5 answers 0.5. A stored
// float 1 is written as 1.0 and so comes back as a float.
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Json* v = Find(key);
    return v && v->is_number_float() && NumberFits<float>(*v) ? static_cast<float>(v->get<double>())
                                                              : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

// A missing key leaves the store clean, so it causes no write at quit.
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = Loaded();
    s.values = Json::object();
    s.dirty = true;
}

void PlayerPrefs::Save() {
    Store& s = Loaded();
    std::string text = s.values.dump(2);
    Storage::WriteAllBytes(s.loadedFrom, Storage::Bytes(text.begin(), text.end()));
    // Reached only when the write succeeded; after a throw the store stays dirty and the quit hook
    // tries again.
    s.dirty = false;
}

}  // namespace Engine
