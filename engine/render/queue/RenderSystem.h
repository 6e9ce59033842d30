#pragma once
// The render pass. Install a backend and every frame's Phase::Render clears the queue
// (RenderOrder::Begin), submits the enabled world renderers (RenderOrder::World), lets other
// layers submit (UI at RenderOrder::Screen), then sorts and draws through the main camera and
// ends the backend's frame (RenderOrder::Flush). Without a backend (headless runs) nothing is
// submitted and the pass costs nothing. The installed backend is owned here until replaced or
// Uninstall. Main thread.
#include <memory>
#include "engine/render/backends/RenderBackend.h"

namespace Engine {

class RenderSystem {
public:
    static void Install(std::unique_ptr<RenderBackend> backend);
    static void Uninstall();
    static RenderBackend* backend();
    // Frames drawn since the backend was installed (skipped frames not counted).
    static int framesDrawn();
};

}  // namespace Engine
