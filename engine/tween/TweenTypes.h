#pragma once
// Small enums and the callback type shared by the tween headers.
#include <cstdint>
#include <functional>
#include "engine/core/reflection/FieldTraits.h"

namespace Engine {

// Restart: each cycle from the start; Yoyo: every other cycle backwards (the eased curve
// mirrored); Incremental: each cycle starts where the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Normal: the frame's update pass; Late: after late update; Fixed: each physics step; Manual:
// only through Tweens::ManualUpdate.
enum class UpdateType : uint8_t { Normal, Late, Fixed, Manual };

using TweenCallback = std::function<void()>;

}  // namespace Engine

// Content names loop and update types by name ("Yoyo", "Fixed"); numbers still read.
ENGINE_ENUM_NAMES(Engine::LoopType, {Engine::LoopType::Restart, "Restart"}, {Engine::LoopType::Yoyo, "Yoyo"},
                  {Engine::LoopType::Incremental, "Incremental"})
ENGINE_ENUM_NAMES(Engine::UpdateType, {Engine::UpdateType::Normal, "Normal"}, {Engine::UpdateType::Late, "Late"},
                  {Engine::UpdateType::Fixed, "Fixed"}, {Engine::UpdateType::Manual, "Manual"})
