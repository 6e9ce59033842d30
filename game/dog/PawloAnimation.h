#pragma once
// The dog's picture: a skeletal animation with idle, die and win clips. The pose stays frozen
// until the first clip plays.
#include <string>
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Game {

class PawloAnimation : public Engine::Component {
public:
    void Awake() override;
    void PlayIdle();
    void PlayDie();
    void PlayWin();
    Engine::SkeletonAnimation* skeleton() const { return _skeleton.get(); }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<PawloAnimation>& t) {
        t.Field("_animIdle", &PawloAnimation::_animIdle)
            .Field("_animDie", &PawloAnimation::_animDie)
            .Field("_animWin", &PawloAnimation::_animWin);
    }

private:
    void Play(const std::string& clip);

    std::string _animIdle = "idle";
    std::string _animDie = "die";
    std::string _animWin = "win";
    Engine::Ref<Engine::SkeletonAnimation> _skeleton;
};

}  // namespace Game
