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
    bool kept = false;  // the file exists but could not be read: never written over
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
    s.loaded = true;
    s.loadedFrom = path;
    auto read = Storage::Read(path);
    if (read.missing()) return s;
    if (read.failed()) {
        // It may hold the device id, the trace key and the install time: left for a later run.
        s.kept = true;
        Debug::LogError("PlayerPrefs: " + read.message +
                        "; playing on with no preferences, and the file is left as it is");
        return s;
    }
    Json parsed = ParseStore(read.data);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
        return s;
    }
    try {
        fs::path aside = Storage::SetAside(path);
        Debug::LogWarning("PlayerPrefs: " + path.string() + " is damaged; starting with no preferences, and it is kept as " +
                          aside.string());
    } catch (const std::system_error& e) {
        s.kept = true;
        Debug::LogError("PlayerPrefs: " + path.string() + " is damaged and " + e.what() +
                        "; playing on with no preferences, and the file is left as it is");
    }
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
    s.kept = false;  // what the kept file held is given up on purpose
}

void PlayerPrefs::Save() {
    Store& s = Loaded();
    if (s.kept) {
        Storage::NoteFailedWrite();
        throw std::system_error(std::make_error_code(std::errc::operation_not_permitted),
                                "not saved over " + s.loadedFrom.string() + ", which could not be read");
    }
    std::string text = s.values.dump(2);
    Storage::WriteAllBytes(s.loadedFrom, Storage::Bytes(text.begin(), text.end()));
    s.dirty = false;
}

}  // namespace Engine
