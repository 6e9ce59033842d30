// Feeds arbitrary text to the content loader as a scene file (a list of root objects), moves the
// roots into a scene and runs frames with physics, as a scene load does. Nothing may crash, and
// nothing a file holds may break the physics engine.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Runtime.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::ManualClock& clock = FuzzSupport::EngineWithAScene();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto json = Engine::ContentLoader::ParseJson(text, "fuzz-scene.json");
    if (!json) return 0;
    auto roots = Engine::ContentLoader::BuildScene(*json, "fuzz-scene.json");
    std::vector<Engine::SceneObject*> live;
    for (auto& root : roots) live.push_back(Engine::Instantiate(root.get()));
    clock.Advance(0.05);  // two physics steps
    Engine::Runtime::Frame();
    for (Engine::SceneObject* object : live) Engine::Object::DestroyImmediate(object);
    Engine::Runtime::Frame();
    roots.clear();
    // The templates a scene names stay cached for a while (reading them again for every input
    // would make file reading most of the work); now and then the caches, and the set of errors
    // told once, start afresh, so names the fuzzer makes up do not pile up.
    static int runs = 0;
    if (++runs % 1000 == 0) Engine::Resources::UnloadAll();
    return 0;
}
