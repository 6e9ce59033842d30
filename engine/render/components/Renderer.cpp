#include "engine/render/components/Renderer.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::active() { return Enabled(); }

// Erase keeps the enabling order, which breaks ties in the draw order.
void Renderer::OnEnable() { Enabled().push_back(this); }
void Renderer::OnDisable() { std::erase(Enabled(), this); }

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Renderer, "Engine.Renderer")
