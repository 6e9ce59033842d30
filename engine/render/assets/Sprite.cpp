/*
 * Builds sprites from JSON shape descriptions and derives their geometry. LoadSprite, registered
 * with Resources, reads the description, has PaintSpriteShapes rasterise it and hands the picture
 * to Create; a step that fails returns Placeholder instead, so the loader does not answer null.
 * bounds and uvRect are computed from the stored rect, pivot and scale on each call.
 */
#include "engine/render/assets/Sprite.h"

#include <filesystem>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/render/assets/SpriteShapes.h"

namespace Engine {

std::unique_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_unique<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero or negative scales become 100, because bounds divides by this value.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

std::unique_ptr<Sprite> Sprite::Placeholder(const std::string& name) {
    constexpr int Side = 32, Cell = 8;
    auto tex = std::make_shared<Texture>(Side, Side);
    // Cells alternate by the parity of their column plus row: pixel (0, 0) is magenta, (8, 0)
    // black and (8, 8) magenta again.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            tex->SetPixel(x, y, ((x / Cell + y / Cell) % 2) ? Color32{0, 0, 0, 255} : Color32{255, 0, 255, 255});
    // With Side pixels per unit the placeholder measures one world unit each way.
    auto s = Create(std::move(tex), Rect(0, 0, Side, Side), {0.5f, 0.5f}, Side);
    s->placeholder_ = true;
    s->name(name);
    return s;
}

Bounds Sprite::bounds() const {
    float w = rect_.width / pixelsPerUnit_, h = rect_.height / pixelsPerUnit_;
    // The offset from pivot to centre: a 64 x 32 rect at 32 pixels per unit is 2 x 1 units, so
    // pivot (0, 0) puts the centre at (1, 0.5).
    Vector3 center{(0.5f - pivot_.x) * w, (0.5f - pivot_.y) * h, 0};
    return Bounds(center, Vector3(w, h, 0));
}

Rect Sprite::uvRect() const {
    // Guards the divisions below against a missing or empty texture.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {};
    float W = static_cast<float>(texture_->width()), H = static_cast<float>(texture_->height());
    // In a 64 x 64 texture, rect (32, 0, 32, 64) gives (0.5, 0, 0.5, 1).
    return Rect(rect_.x / W, rect_.y / H, rect_.width / W, rect_.height / H);
}

namespace {
// content/<path>.json, painted once; every failure gives the placeholder and one error line.
std::unique_ptr<Sprite> LoadSprite(const std::string& path) {
    std::string file = Resources::ContentPath(path + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Debug::LogError("Sprite '" + path + "': no description at " + file + "; drawing a placeholder");
        return Sprite::Placeholder(path);
    }
    auto json = ContentLoader::ReadJsonFile(file);  // reports unreadable JSON itself
    if (!json) return Sprite::Placeholder(path);
    std::string error;
    auto pic = PaintSpriteShapes(*json, error);
    if (!pic) {
        Debug::LogError("Sprite '" + path + "' (" + file + "): " + LogText::Excerpt(error, 200) +
                        "; drawing a placeholder");
        return Sprite::Placeholder(path);
    }
    Rect rect(0, 0, static_cast<float>(pic->texture->width()), static_cast<float>(pic->texture->height()));
    auto sprite = Sprite::Create(pic->texture, rect, pic->pivot, pic->pixelsPerUnit);
    // Create leaves the name unset, so the asset path is given here.
    sprite->name(path);
    return sprite;
}

const bool registered = [] {
    Resources::RegisterLoader<Sprite>(LoadSprite);
    return true;
}();
}  // namespace

}  // namespace Engine
