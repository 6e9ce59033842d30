#pragma once
// Draws into an SDL2 window through SDL_Renderer (SDL_RenderGeometry). Textures are uploaded on
// first use and again when their revision changes; uploads unused for a few seconds are freed.
// Vertical sync follows QualitySettings::vSyncCount at the start of every frame. The window is
// the caller's and must outlive the backend. ReadPixels is not offered (null): screenshots use
// the software backend.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/render/backends/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlWindowBackend : public RenderBackend {
public:
    // Null, with the reason in `error`, when no renderer can be made for the window.
    static std::unique_ptr<SdlWindowBackend> Create(SDL_Window* window, std::string& error);
    ~SdlWindowBackend() override;

    bool BeginFrame(Vector2Int size) override;
    void Clear(Color32 color) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       const Rect* clip) override;
    void EndFrame() override;
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
    Vector2Int size() const override;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint32_t revision = 0;
        int lastFrame = 0;
    };
    SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    SDL_Texture* Use(const Texture& texture);
    void ApplyVsync();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Upload> uploads_;
    std::vector<SDL_Vertex> scratch_;
    int frame_ = 0;
    int vsync_ = -1;
    Vector2Int frameSize_;
};

}  // namespace Engine
