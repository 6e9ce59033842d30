#pragma once
// What an Animator plays: named states, each playing a clip, and the clips themselves, whose
// curves drive named properties (AnimatedProperties.h) of the animator's object or of objects
// below it. An asset loaded from content/<path>.json, e.g. {"asset": "anim/scene_transition"}:
//   { "clips": [ { "name": "fade_in", "length": 0.5,
//                  "curves": [ { "path": "Image", "property": "alpha", "keys": [keys] } ] } ],
//     "states": [ { "name": "fade_in", "clip": "fade_in", "loop": false } ] }
// "path" is relative to the animator's object ("" or absent: the object itself); keys as in
// Keyframes.h. Without "states", every clip gets a non-looping state of its own name. Errors are
// reported once with the file and the bad part is skipped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/Keyframes.h"
#include "engine/core/content/Asset.h"

namespace Engine {

struct PropertyCurve {
    std::string path;
    std::string property;
    Keyframes<float> keys;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, std::vector<PropertyCurve> curves)
        : name_(std::move(name)), length_(length), curves_(std::move(curves)) {}
    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }
    const std::vector<PropertyCurve>& curves() const { return curves_; }

private:
    std::string name_;
    float length_;
    std::vector<PropertyCurve> curves_;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the clips
    bool loop = false;
};

class AnimatorController final : public Asset {
public:
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& file);

    // In file order.
    const std::vector<AnimationClip>& animationClips() const { return clips_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const AnimatorState* FindState(std::string_view name) const;

private:
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorState> states_;
};

}  // namespace Engine
