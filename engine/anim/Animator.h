#pragma once
// Plays the states of an AnimatorController: Play(stateName) starts that state's clip from its
// beginning; each frame its time moves by the frame time × speed (scaled time, or unscaled with
// updateMode "UnscaledTime", for transitions that run while the game is paused), and the clip's
// curves set their properties. A looping state wraps; otherwise the clip holds its last values.
// An unknown state name is reported once and the current state keeps playing. When enabled with
// a controller and no state playing, the controller's first state (its default) starts.
// {"type": "Engine.Animator", "controller": {"asset": "anim/scene_transition"}, "speed": 1,
//  "updateMode": "UnscaledTime"}
// Main thread.
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimatorController.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
public:
    ~Animator() override;

    AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
    void runtimeAnimatorController(AnimatorController* c);
    // The controller's clips, in order (empty without a controller).
    const std::vector<AnimationClip>& animationClips() const;

    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void updateMode(AnimatorUpdateMode m) { updateMode_ = m; }

    void Play(std::string_view stateName);
    // The playing state's name, "" before the first Play.
    const std::string& currentStateName() const;
    // Time in the state's clip in clip lengths (past 1 for looping states).
    float normalizedTime() const;
    // Moves the state by dt × speed and applies the curves (the frame calls this).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    bool usesFrameHooks() const override { return false; }

    static void UpdateAll();

    static void Reflect(TypeBuilder<Animator>& t) {
        t.Field("controller", &Animator::controller_)
            .Field("speed", &Animator::speed_)
            .Field("updateMode", &Animator::updateMode_);
    }

private:
    void Apply();

    Ref<AnimatorController> controller_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    const AnimatorState* state_ = nullptr;
    float time_ = 0;
    std::vector<Ref<SceneObject>> targets_;  // per curve of the state's clip
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::AnimatorUpdateMode, {Engine::AnimatorUpdateMode::Normal, "Normal"},
                  {Engine::AnimatorUpdateMode::UnscaledTime, "UnscaledTime"})
