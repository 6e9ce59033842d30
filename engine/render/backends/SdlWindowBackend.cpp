/*
 * Draws the engine's triangles through an SDL renderer, flipping y from bottom-left to top-left
 * pixels. BeginFrame advances the frame counter that Use stamps on uploads and EndFrame compares
 * when evicting. DrawTriangles needs frameSize_ from BeginFrame for the flip, so it belongs after
 * a BeginFrame that answered true. uploads_ maps texture ids to SDL copies and does not keep the
 * engine textures alive.
 */
#include "engine/render/backends/SdlWindowBackend.h"

#include <SDL.h>
#include <cmath>
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Application.h"

namespace Engine {

namespace {
constexpr int EvictAfterFrames = 600;
}

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(SDL_Window* window, std::string& error) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Software drawing is the fallback where no accelerated renderer can be made; the error
    // reported is that of this second try.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(window, r));
}

SdlWindowBackend::~SdlWindowBackend() {
    // Textures go first, because destroying the renderer also frees its textures and would leave
    // these pointers dangling.
    for (auto& [id, u] : uploads_) SDL_DestroyTexture(u.texture);
    SDL_DestroyRenderer(renderer_);
}

Vector2Int SdlWindowBackend::size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlWindowBackend::ApplyVsync() {
    int wanted = QualitySettings::vSyncCount() > 0 ? 1 : 0;
    if (wanted == vsync_) return;
    // Stored before the call, so a refused setting gives one warning and not one per frame. The
    // initial -1 makes the first frame apply the setting.
    vsync_ = wanted;
    if (SDL_RenderSetVSync(renderer_, wanted) != 0)
        Debug::LogWarning(std::string("window: cannot change vertical sync: ") + SDL_GetError());
}

bool SdlWindowBackend::BeginFrame(Vector2Int size) {
    ApplyVsync();
    // The window's real output size counts here; the argument is ignored.
    frameSize_ = this->size();
    if (frameSize_.x <= 0 || frameSize_.y <= 0) return false;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) return false;
    ++frame_;
    return true;
}

void SdlWindowBackend::Clear(Color32 c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlWindowBackend::Use(const Texture& texture) {
    // operator[] adds an empty Upload on first use; the erase below takes it out again if SDL
    // cannot make the texture.
    Upload& u = uploads_[texture.id()];
    if (u.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(u.texture, nullptr, nullptr, &w, &h);
        if (w != texture.width() || h != texture.height()) {
            SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
        }
    }
    bool fresh = !u.texture;
    if (fresh) {
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                      texture.height());
        if (!u.texture) {
            uploads_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    }
    if (fresh || u.revision != texture.revision()) {
        // Texture rows run bottom first and so do texture coordinates: uploaded as they are,
        // SDL's v = 0 (first row in memory) is the engine's bottom row.
        SDL_UpdateTexture(u.texture, nullptr, texture.data(), texture.width() * 4);
        u.revision = texture.revision();
    }
    u.lastFrame = frame_;
    return u.texture;
}

void SdlWindowBackend::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices, const Rect* clip) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* tex = texture && texture->width() > 0 ? Use(*texture) : nullptr;
    float h = static_cast<float>(frameSize_.y);
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // In a frame 960 high, y = 100 from the bottom becomes 860 from the top.
        scratch_[i] = SDL_Vertex{{v.position.x, h - v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a},
                                 {v.uv.x, v.uv.y}};
    }
    if (clip) {
        // The clip's top edge becomes SDL's origin: in a frame 960 high, a clip from y = 100 to
        // 150 starts at 960 - 150 = 810.
        SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(h - clip->yMax())),
                   static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlWindowBackend::EndFrame() {
    SDL_RenderPresent(renderer_);
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // An upload last used in frame 10 goes at the end of frame 611, where the difference first
        // exceeds 600. This also frees copies of textures that no longer exist; one that is drawn
        // again later is simply uploaded anew by Use.
        if (frame_ - it->second.lastFrame > EvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
