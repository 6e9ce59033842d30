#pragma once
// Extension operations on the engine's Animator.
#include <string_view>
#include "engine/anim/Animator.h"

namespace KilnFramework::Runtime {

class AnimatorExtensions {
public:
    // Length in seconds of the first clip of the animator's controller named exactly `clipName`;
    // 0 when there is none (or no controller).
    static float GetLength(const Engine::Animator& animator, std::string_view clipName);
};

}  // namespace KilnFramework::Runtime
