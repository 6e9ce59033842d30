/*
 * Keeps the names of 32 layers and the table of which pairs collide, in one state shared by the
 * whole process. LayerMask translates between names, indexes and bit masks, while Layers edits the
 * table and loads it from JSON. The table stays symmetric because IgnoreCollision writes both
 * rows, so Collide can read just one. Nothing here locks the state.
 */
#include "engine/core/objects/Layers.h"

#include <charconv>
#include <optional>
#include <nlohmann/json.hpp>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"

namespace Engine {

namespace {
struct State {
    std::array<std::string, 32> names;
    std::array<uint32_t, 32> collide;  // bit b of row a: a and b collide
    State() { Reset(); }
    void Reset() {
        names.fill("");
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        // Every pair collides until it is explicitly ignored.
        collide.fill(0xFFFFFFFFu);
    }
};
State& S() {
    static State s;
    return s;
}
}  // namespace

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
    int32_t v = 0;
    for (auto& n : names) {
        int l = NameToLayer(n);
        // Default (0) and UI (5) give 1 | 32 = 33. Unknown names add no bit. The shift is unsigned
        // so that layer 31 can reach the top bit.
        if (l >= 0) v |= static_cast<int32_t>(1u << l);
    }
    return LayerMask(v);
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    // The lowest index wins when two layers share a name.
    for (int i = 0; i < 32; ++i)
        if (S().names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? S().names[static_cast<size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) S().names[static_cast<size_t>(layer)] = std::move(name);
}

bool Layers::Collide(int a, int b) {
    // Out-of-range indexes collide with nothing, and this also keeps the shift below 32.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (S().collide[static_cast<size_t>(a)] >> b) & 1u;
}

void Layers::IgnoreCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto& c = S().collide;
    if (ignore) {
        // Ignoring 4 and 5 clears bit 5 of row 4 and bit 4 of row 5.
        c[static_cast<size_t>(a)] &= ~(1u << b);
        c[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        c[static_cast<size_t>(a)] |= 1u << b;
        c[static_cast<size_t>(b)] |= 1u << a;
    }
}

void Layers::Reset() { S().Reset(); }

// Applies the file on top of the current state without a reset. Bad entries are logged and
// skipped, and the result is still true; false means the file couldn't be read or isn't an object.
bool Layers::LoadFile(const std::string& path) {
    std::optional<nlohmann::json> read = ContentLoader::ReadJsonFile(path);  // reports what fails
    if (!read) return false;
    const nlohmann::json& j = *read;
    if (!j.is_object()) {
        Debug::LogError(path + ": the layer file must be an object");
        return false;
    }
    if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
        for (auto e = it->begin(); e != it->end(); ++e) {
            const std::string& key = e.key();
            int idx = -1;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), idx);
            // The whole key must be a number: "12abc" parses as 12 but stops early, so it is
            // rejected.
            if (ec != std::errc() || end != key.data() + key.size()) idx = -1;
            if (idx < 0 || idx >= 32 || !e.value().is_string()) {
                Debug::LogError(path + ": bad layer entry '" + LogText::Excerpt(e.key(), 80) + "'");
                continue;
            }
            SetName(idx, e.value().get<std::string>());
        }
    }
    // Runs after the names are set, since the pairs refer to layers by name and may use ones this
    // file has just defined.
    if (auto it = j.find("ignoreCollisions"); it != j.end() && it->is_array()) {
        for (auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                Debug::LogError(path + ": bad ignoreCollisions entry");
                continue;
            }
            int a = LayerMask::NameToLayer(pair[0].get<std::string>());
            int b = LayerMask::NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                Debug::LogError(path + ": unknown layer in ignoreCollisions");
                continue;
            }
            IgnoreCollision(a, b, true);
        }
    }
    return true;
}

}  // namespace Engine
