#pragma once
// Small enums and the callback type shared by the tween headers.
#include <cstdint>
#include <functional>

namespace Engine {

// Restart: each cycle from the start; Yoyo: every other cycle backwards (the eased curve
// mirrored); Incremental: each cycle starts where the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Normal: the frame's update pass; Late: after late update; Fixed: each physics step; Manual:
// only through Tweens::ManualUpdate.
enum class UpdateType : uint8_t { Normal, Late, Fixed, Manual };

using TweenCallback = std::function<void()>;

}  // namespace Engine
