/*
 * Finds a clip's length by a linear search through the animator's clips.
 */
#include "framework/core/extensions/AnimatorExtensions.h"

namespace KilnFramework::Runtime {

float AnimatorExtensions::GetLength(const Engine::Animator& animator, std::string_view clipName) {
    for (const Engine::AnimationClip& clip : animator.animationClips())
        if (clip.name() == clipName) return clip.length();
    // A matching clip of zero length gives the same answer.
    return 0;
}

}  // namespace KilnFramework::Runtime
