#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit). Loaded as
// an asset from a shape description, Resources::Load<Sprite>("sprites/bee") or
// {"asset": "sprites/bee"}, which reads content/sprites/bee.json (see SpriteShapes.h for the
// format) and rasterises it once. A missing or broken description is reported once and gives a
// magenta-and-black checker placeholder, so the mistake is visible and nothing crashes.
// Owned by Resources for the run. Main thread.
#include <memory>
#include <string>
#include "engine/core/content/Asset.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector.h"
#include "engine/render/assets/Texture.h"

namespace Engine {

class Sprite : public Asset {
public:
    // rect in texture pixels; pivot normalised within the rect (0.5, 0.5: centre).
    static std::unique_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit);
    static std::unique_ptr<Sprite> Placeholder(const std::string& name);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }  // normalised
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Local bounds in world units around the pivot.
    Bounds bounds() const;
    bool isPlaceholder() const { return placeholder_; }
    // Texture coordinates of the rect (0..1, bottom-left origin).
    Rect uvRect() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    bool placeholder_ = false;
};

}  // namespace Engine
