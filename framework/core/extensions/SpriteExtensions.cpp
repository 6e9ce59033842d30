/*
 * Measures sprites from their local bounds and reads their texture coordinates. Widths, heights,
 * fitted sizes and scales all go through Size, so a missing sprite needs no check of its own
 * there. The corner and origin-plus-size forms of GetUVs build on the edge form without flips, and
 * FixPosByPivot builds on NormalizedPivot.
 */
#include "framework/core/extensions/SpriteExtensions.h"

#include <algorithm>

namespace KilnFramework::Runtime {

using Engine::Sprite;
using Engine::Vector2;
using Engine::Vector3;

namespace {
Vector3 Size(const Sprite* s) { return s ? s->bounds().size() : Vector3::zero(); }
}  // namespace

float SpriteExtensions::GetWidth(const Sprite* sprite) { return Size(sprite).x; }
float SpriteExtensions::GetHeight(const Sprite* sprite) { return Size(sprite).y; }

float SpriteExtensions::GetFixedHeight(const Sprite* sprite, float width) {
    Vector3 s = Size(sprite);
    // A sprite 2 wide and 4 high at width 3 gives 3 / 2 * 4 = 6; a zero width answers 0 instead of
    // dividing.
    return s.x != 0 ? width / s.x * s.y : 0;
}

float SpriteExtensions::GetFixedWidth(const Sprite* sprite, float height) {
    Vector3 s = Size(sprite);
    return s.y != 0 ? height / s.y * s.x : 0;
}

Vector3 SpriteExtensions::GetScale(const Sprite* sprite, Vector2 desireSize, bool preserveAspect) {
    return GetScale(sprite, desireSize.x, desireSize.y, preserveAspect);
}

Vector3 SpriteExtensions::GetScale(const Sprite* sprite, float desiredWidth, float desiredHeight,
                                   bool preserveAspect) {
    Vector3 s = Size(sprite);
    float sx = s.x != 0 ? desiredWidth / s.x : 0, sy = s.y != 0 ? desiredHeight / s.y : 0;
    // For size (2, 4) and a desired (4, 4) the ratios are 2 and 1, so both become 2.
    if (preserveAspect) sx = sy = std::max(sx, sy);
    return {sx, sy, 1};
}

void SpriteExtensions::GetUVs(const Sprite* sprite, float& left, float& top, float& right, float& bottom,
                              bool flipX, bool flipY) {
    if (!sprite || !sprite->texture()) {
        left = top = right = bottom = 0;
        return;
    }
    // Our sprites carry no texture-rect offset: the rect is the packed rect.
    Engine::Rect uv = sprite->uvRect();
    left = uv.xMin();
    right = left + uv.width;
    bottom = uv.yMin();
    top = bottom + uv.height;
    if (flipX) Swap(left, right);
    if (flipY) Swap(top, bottom);
}

void SpriteExtensions::GetUVs(const Sprite* sprite, Vector2& uv0, Vector2& uv1, Vector2& uv2, Vector2& uv3) {
    float l, t, r, b;
    GetUVs(sprite, l, t, r, b, false, false);
    uv0 = {l, b};
    uv1 = {l, t};
    uv2 = {r, b};
    uv3 = {r, t};
}

void SpriteExtensions::GetUVs(const Sprite* sprite, Vector2& uv0, Vector2& uvSize) {
    if (!sprite) return;
    float l, t, r, b;
    GetUVs(sprite, l, t, r, b, false, false);
    uv0 = {l, b};
    uvSize = {r - l, t - b};
}

Vector2 SpriteExtensions::NormalizedPivot(const Sprite* sprite) {
    if (!sprite) return {0.5f, 0.5f};
    Engine::Bounds bounds = sprite->bounds();
    // A sprite 2 wide with its pivot on the left edge has centre 1 and extent 1, giving 0.5 - 0.5
    // = 0. A flat axis counts as centred.
    auto axis = [](float c, float e) { return e != 0 ? 0.5f - c / e * 0.5f : 0.5f; };
    return {axis(bounds.center.x, bounds.extents.x), axis(bounds.center.y, bounds.extents.y)};
}

void SpriteExtensions::FixPosByPivot(const Sprite* sprite, float& left, float& top, float& right, float& bottom,
                                     bool flipX, bool flipY) {
    Vector2 p = NormalizedPivot(sprite);
    // Unflipped the factor is 0.5 - p.x, flipped it is p.x - 0.5, as mirroring moves the pivot to
    // the other side. With p.x = 0 a box from 0 to 10 moves to 5..15, or flipped to -5..5.
    float dx = ((flipX ? (p.x - 0.5f) * 2 : 0) - p.x + 0.5f) * (right - left);
    left += dx;
    right += dx;
    float dy = ((flipY ? (p.y - 0.5f) * 2 : 0) - p.y + 0.5f) * (top - bottom);
    top += dy;
    bottom += dy;
}

void SpriteExtensions::Swap(float& a, float& b) { std::swap(a, b); }

}  // namespace KilnFramework::Runtime
