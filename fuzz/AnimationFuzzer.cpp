// Feeds arbitrary text to the animation readers: the first byte picks the skeleton or the
// animator controller, the rest is the content file. Nothing may crash, and every clip of what
// loads samples to finite values at any time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"

namespace {
constexpr float kTimes[] = {-1.0f, 0.0f, 0.25f, 1.0f, 1e6f};

void Finite(float v) {
    if (!std::isfinite(v)) __builtin_trap();
}

void SampleSkeleton(const Engine::Skeleton& skeleton) {
    for (const auto& clip : skeleton.clips())
        for (const auto& timeline : clip.timelines)
            for (float t : kTimes) {
                Finite(timeline.rotation.Sample(t));
                Engine::Vector2 p = timeline.position.Sample(t), s = timeline.scale.Sample(t);
                Finite(p.x), Finite(p.y), Finite(s.x), Finite(s.y);
            }
}

void SampleController(const Engine::AnimatorController& controller) {
    for (const auto& clip : controller.animationClips())
        for (const auto& curve : clip.curves())
            for (float t : kTimes) Finite(curve.keys.Sample(t));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Debug::SetEchoToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto json = Engine::ContentLoader::ParseJson(text, "anim/fuzz.json");
    if (!json) return 0;
    if (data[0] % 2 == 0) {
        if (auto skeleton = Engine::Skeleton::FromJson(*json, "anim/fuzz.json")) SampleSkeleton(*skeleton);
    } else if (auto controller = Engine::AnimatorController::FromJson(*json, "anim/fuzz.json")) {
        SampleController(*controller);
    }
    // The sprites a skeleton names stay cached for a while (painting them again for every input
    // would be most of the work); now and then the caches, and the set of errors told once, start
    // afresh, so names the fuzzer makes up do not pile up. No skeleton is alive here.
    static int runs = 0;
    if (++runs % 1000 == 0) Engine::Resources::UnloadAll();
    return 0;
}
