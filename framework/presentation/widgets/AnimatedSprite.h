#pragma once
// A frame-by-frame animation of the first sprite renderer on its object or below: frame i of
// _sprFrames shows from i / _fps seconds on, the whole lasting frames / _fps seconds per loop,
// _loopCount loops (0 and 1 once, -1 forever) of _loopType, on the game's scaled time. The
// sequence is built at creation and kept (not discarded on completion); each enabling restarts
// it from the first frame, disabling pauses it, destruction kills it. A rate of 0 or less has no
// frame time: it logs an error naming the object and builds nothing. Main thread.
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "framework/core/singletons/CachedComponent.h"

namespace KilnFramework::Runtime {

class AnimatedSprite : public CachedComponent {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    // The animation, built when absent (an empty handle when it cannot be built).
    Engine::Sequence Sequence();
    // Shows frame `index`; an index outside the frames is reported and ignored.
    void SetFrame(int index);

    static void Reflect(Engine::TypeBuilder<AnimatedSprite>& t) {
        t.Base<CachedComponent>()
            .Field("_sprFrames", &AnimatedSprite::_sprFrames)
            .Field("_fps", &AnimatedSprite::_fps)
            .Field("_loopCount", &AnimatedSprite::_loopCount)
            .Field("_loopType", &AnimatedSprite::_loopType);
    }

private:
    std::vector<Engine::Ref<Engine::Sprite>> _sprFrames;
    int _fps = 30;
    int _loopCount = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    Engine::Ref<Engine::SpriteRenderer> _spriteView;
    Engine::Sequence _sequence;
};

}  // namespace KilnFramework::Runtime
