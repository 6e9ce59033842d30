/*
 * Registers three steps of the render phase that run in order on one shared State. The first asks
 * the backend to begin a frame and keeps the answer in `drawing`; the second lets the active
 * renderers submit to the current queue; the third clears, flushes the queue and ends the frame.
 * With no backend, or one that declines the frame, `drawing` is false and the later two steps
 * return at once.
 */
#include "engine/render/queue/RenderSystem.h"

#include "engine/core/runtime/Runtime.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/queue/RenderQueue.h"

namespace Engine {

namespace {
struct State {
    std::unique_ptr<RenderBackend> backend;
    bool drawing = false;
    int frames = 0;
};
State& S() {
    static State s;
    return s;
}

void BeginPass() {
    State& s = S();
    s.drawing = s.backend && s.backend->BeginFrame(s.backend->size());
    RenderQueue::current().Begin(s.drawing);
}

void SubmitWorld() {
    if (!S().drawing) return;
    RenderQueue& q = RenderQueue::current();
    // Index loop: a renderer's Submit never enables others, but stay safe if one does.
    const auto& list = Renderer::active();
    for (size_t i = 0; i < list.size(); ++i) list[i]->Submit(q);
}

void FlushPass() {
    State& s = S();
    if (!s.drawing) return;
    Camera* camera = Camera::main();
    // Without a main camera the frame is still cleared, to black, and Flush gets a null camera.
    s.backend->Clear(Color32::From(camera ? camera->backgroundColor() : Color::black()));
    RenderQueue::current().Flush(*s.backend, camera);
    s.backend->EndFrame();
    s.drawing = false;
    RenderQueue::current().Begin(false);
    ++s.frames;
}

const bool installed = [] {
    Runtime::AddSystem(Phase::Render, RenderOrder::Begin, BeginPass);
    Runtime::AddSystem(Phase::Render, RenderOrder::World, SubmitWorld);
    Runtime::AddSystem(Phase::Render, RenderOrder::Flush, FlushPass);
    return true;
}();
}  // namespace

void RenderSystem::Install(std::unique_ptr<RenderBackend> backend) {
    S().backend = std::move(backend);
    S().frames = 0;
}

void RenderSystem::Uninstall() { S().backend.reset(); }
RenderBackend* RenderSystem::backend() { return S().backend.get(); }
int RenderSystem::framesDrawn() { return S().frames; }

}  // namespace Engine
