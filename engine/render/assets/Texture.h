#pragma once
// An RGBA image in memory (8 bits a channel, straight alpha, rows bottom-up: row 0 is the bottom
// row, the engine's pixel convention). Sprites, text and UI images draw from textures; backends
// upload them lazily and keep their copy keyed by id() and revision(), so a texture changed after
// upload calls MarkChanged(). Shared by std::shared_ptr: whoever draws it keeps it alive for the
// frame. Main thread.
#include <cstdint>
#include <vector>
#include "engine/core/math/Color.h"

namespace Engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Texture {
public:
    Texture(int width, int height);  // cleared to transparent
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Never reused within a run: backends key their uploads by it.
    uint64_t id() const { return id_; }
    uint32_t revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

    Color32 GetPixel(int x, int y) const;  // transparent outside
    void SetPixel(int x, int y, Color32 c);  // ignored outside
    Color32* data() { return pixels_.data(); }
    const Color32* data() const { return pixels_.data(); }

private:
    int width_;
    int height_;
    uint64_t id_;
    uint32_t revision_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace Engine
