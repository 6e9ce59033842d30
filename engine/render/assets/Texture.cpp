/*
 * Stores pixels in one row-by-row array and gives each texture its own id.
 */
#include "engine/render/assets/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
uint64_t NextTextureId() {
    static uint64_t next = 1;
    return next++;
}
// Clamping comes first, as a value outside 0 to 255 would not fit the byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Negative sizes become 0. pixels_ is sized from the clamped width_ and height_, so those must
// stay declared before it.
Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), id_(NextTextureId()),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

}  // namespace Engine
