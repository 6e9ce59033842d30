// Feeds arbitrary text to the content loader as a template file, then copies the object tree into
// a scene and runs a frame with physics, as a level load does. Loading must never crash, and
// nothing a file holds may break the physics engine (Box2D stops the process on a number that is
// not finite).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Runtime.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::ManualClock& clock = FuzzSupport::EngineWithAScene();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto json = Engine::ContentLoader::ParseJson(text, "fuzz.json");
    if (!json) return 0;
    auto tree = Engine::ContentLoader::BuildTemplate(*json, "fuzz.json");
    Engine::SceneObject* live = Engine::Instantiate(tree.get());
    clock.Advance(0.05);  // two physics steps
    Engine::Runtime::Frame();
    Engine::Object::DestroyImmediate(live);
    Engine::Runtime::Frame();
    tree.reset();
    Engine::Resources::UnloadAll();  // the caches (and the set of errors told once) start afresh
    return 0;
}
