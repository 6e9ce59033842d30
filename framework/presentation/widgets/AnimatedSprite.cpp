/*
 * Plays a list of sprites as a tween sequence of callbacks and intervals. Awake finds the renderer
 * and builds the sequence, which the enable and disable hooks then only restart and pause;
 * SetFrame, called by the callbacks or from outside, puts the sprite on the renderer.
 */
#include "framework/presentation/widgets/AnimatedSprite.h"

#include <fmt/format.h>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AnimatedSprite, "KilnFramework.Runtime.AnimatedSprite")

namespace KilnFramework::Runtime {

void AnimatedSprite::Awake() {
    _spriteView = GetComponentInChildren<Engine::SpriteRenderer>(true);
    Sequence();
}

Engine::Sequence AnimatedSprite::Sequence() {
    if (_sequence.IsActive()) return _sequence;
    if (_fps <= 0) {
        // 1 / 0 would be an endless frame time: the first frame would never give way.
        Engine::Debug::LogError(fmt::format("AnimatedSprite on '{}': a frame rate of {} cannot play; it needs "
                                            "frames per second above 0",
                                            sceneObject()->name(), _fps));
        return {};
    }
    // At an _fps of 10, three frames change at 0, 0.1 and 0.2 s, and the last interval holds the
    // third until 0.3 s.
    const float frameTime = 1.0f / static_cast<float>(_fps);
    _sequence = Engine::Tweens::MakeSequence();
    for (int i = 0; i < static_cast<int>(_sprFrames.size()); ++i) {
        _sequence.AppendCallback([this, i] { SetFrame(i); });
        _sequence.AppendInterval(frameTime);
    }
    // With auto-kill on, a finished animation would be gone at the next enabling, and OnEnable
    // would return without playing.
    _sequence.SetLoops(_loopCount, _loopType).SetAutoKill(false).SetTarget(this);
    return _sequence;
}

void AnimatedSprite::SetFrame(int index) {
    if (index < 0 || index >= static_cast<int>(_sprFrames.size())) {
        Engine::Debug::LogError(fmt::format("AnimatedSprite on '{}': no frame {} among {}", sceneObject()->name(), index,
                                            _sprFrames.size()));
        return;
    }
    // Without a renderer the frame is dropped silently while the sequence runs on.
    if (Engine::SpriteRenderer* view = _spriteView.get()) view->sprite(_sprFrames[index].get());
}

void AnimatedSprite::OnEnable() {
    if (!_sequence.IsActive()) return;
    _sequence.Restart();
    _sequence.Play();
}

void AnimatedSprite::OnDisable() { _sequence.Pause(); }
void AnimatedSprite::OnDestroy() { _sequence.Kill(); }

}  // namespace KilnFramework::Runtime
