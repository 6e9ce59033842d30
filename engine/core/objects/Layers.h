#pragma once
// The 32 named layers of the project and the matrix of layer pairs that collide. Names and the
// matrix come from content/layers.json.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct LayerMask {
    int32_t value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask Everything() { return LayerMask(-1); }
    // A mask of the named layers; unknown names are skipped.
    static LayerMask GetMask(const std::vector<std::string>& names);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
};

class Layers {
public:
    static constexpr int Count = 32;
    static void SetName(int layer, std::string name);
    // Reads names and the collision matrix; answers false (and logs) when the file is unusable.
    static bool LoadFile(const std::string& path);
    static bool Collide(int a, int b);
    static void IgnoreCollision(int a, int b, bool ignore = true);
    static void Reset();  // built-in names only, every pair colliding
};

}  // namespace Engine
