#pragma once
// The easing shapes keyframes use between one key and the next. Names match the tween
// library's, so content reads the same in both: "Linear", "InQuad", "OutQuad", "InOutQuad",
// "InSine", "OutSine", "InOutSine", "InCubic", "OutCubic", "InOutCubic", "OutBack", and
// "Step" (hold the value until the next key).
#include "engine/core/reflection/FieldTraits.h"

namespace Engine {

enum class AnimEase {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    Step
};

// The eased fraction for t in [0, 1] (OutBack overshoots slightly above 1).
float EvaluateAnimEase(AnimEase ease, float t);

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::AnimEase, {Engine::AnimEase::Linear, "Linear"},
                  {Engine::AnimEase::InQuad, "InQuad"}, {Engine::AnimEase::OutQuad, "OutQuad"},
                  {Engine::AnimEase::InOutQuad, "InOutQuad"}, {Engine::AnimEase::InSine, "InSine"},
                  {Engine::AnimEase::OutSine, "OutSine"}, {Engine::AnimEase::InOutSine, "InOutSine"},
                  {Engine::AnimEase::InCubic, "InCubic"}, {Engine::AnimEase::OutCubic, "OutCubic"},
                  {Engine::AnimEase::InOutCubic, "InOutCubic"}, {Engine::AnimEase::OutBack, "OutBack"},
                  {Engine::AnimEase::Step, "Step"})
