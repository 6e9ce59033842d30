#pragma once
// Sprite measurements in world units from the sprite's local bounds, and texture coordinates of
// its rectangle. An absent sprite (null) measures zero and has zero coordinates.
#include "engine/core/math/Vector.h"
#include "engine/render/assets/Sprite.h"

namespace KilnFramework::Runtime {

class SpriteExtensions {
public:
    static float GetWidth(const Engine::Sprite* sprite);
    static float GetHeight(const Engine::Sprite* sprite);
    // width / size.x * size.y
    static float GetFixedHeight(const Engine::Sprite* sprite, float width);
    // height / size.y * size.x
    static float GetFixedWidth(const Engine::Sprite* sprite, float height);
    // (desired / size) per axis; with preserveAspect both take the larger (the sprite covers the box).
    static Engine::Vector3 GetScale(const Engine::Sprite* sprite, Engine::Vector2 desireSize, bool preserveAspect);
    static Engine::Vector3 GetScale(const Engine::Sprite* sprite, float desiredWidth, float desiredHeight,
                                    bool preserveAspect);
    // Texture coordinates of the sprite's rectangle; flipX swaps left/right, flipY top/bottom.
    static void GetUVs(const Engine::Sprite* sprite, float& left, float& top, float& right, float& bottom,
                       bool flipX, bool flipY);
    // Corners without flipping: (left, bottom), (left, top), (right, bottom), (right, top).
    static void GetUVs(const Engine::Sprite* sprite, Engine::Vector2& uv0, Engine::Vector2& uv1,
                       Engine::Vector2& uv2, Engine::Vector2& uv3);
    // uv0 = (left, bottom), uvSize = rect size / texture size; nothing written for an absent sprite.
    static void GetUVs(const Engine::Sprite* sprite, Engine::Vector2& uv0, Engine::Vector2& uvSize);
    // (0.5 - centre / extents * 0.5) of the local bounds, per axis.
    static Engine::Vector2 NormalizedPivot(const Engine::Sprite* sprite);
    // Moves the box so the sprite's pivot lands where a centred box's centre would be.
    static void FixPosByPivot(const Engine::Sprite* sprite, float& left, float& top, float& right, float& bottom,
                              bool flipX, bool flipY);
    static void Swap(float& a, float& b);
};

}  // namespace KilnFramework::Runtime
