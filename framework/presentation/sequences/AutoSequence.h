#pragma once
// A component that turns its ordered list of steps (AutoStep.h, AutoStepKinds.h) into one tween
// sequence and plays it: small animations of its own object set in content.
//
// Building (InitTween, at most once per component; Tween builds on first read): every step adds
// itself in list order; then the sequence gets _loopTime loops of _loopType, _autoKill, and
// _updateType on scaled or unscaled time, is restarted (so the steps that begin at time 0 show
// their start) and paused. With _delay > 0, Tween is a delayed call of _delay seconds, counting
// from the building, that plays the sequence; otherwise it is the sequence itself. _playOnAwake
// plays Tween on the component's first frame. Destroying the component kills both, without
// completing them. A discarded sequence (auto-kill) is never rebuilt: the handles stay and act on
// nothing.
//
// Failures: a missing step, or a step whose target component (rect transform, graphic, rigid
// body) is missing, logs one error naming the object and the step, and the steps after it are
// not added; the sequence is still finished with what was added. A canvas-group step reports a
// missing group when it begins to play. Main thread.
#include <memory>
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/presentation/sequences/AutoStep.h"

namespace Engine {
class RectTransform;
class Graphic;
class Rigidbody2D;
class CanvasGroup;
}  // namespace Engine

namespace KilnFramework::Runtime {

class AutoSequence : public CachedComponent {
public:
    void Start() override;
    void OnDestroy() override;

    // The sequence, or the delayed call that starts it; built on first read.
    Engine::Tween Tween();
    Engine::Tween InitTween();
    std::vector<std::shared_ptr<AutoStep>>& Steps() { return _steps; }
    Engine::Sequence sequence() const { return _sequence; }

    // The components of the own object the steps animate, fetched when absent.
    Engine::RectTransform* UIRect();
    Engine::Graphic* Graphic();
    Engine::Rigidbody2D* RigidBody();
    Engine::CanvasGroup* GroupFade();

    static void Reflect(Engine::TypeBuilder<AutoSequence>& t) {
        t.Base<CachedComponent>()
            .Field("_steps", &AutoSequence::_steps)
            .Field("_loopTime", &AutoSequence::_loopTime)
            .Field("_loopType", &AutoSequence::_loopType)
            .Field("_delay", &AutoSequence::_delay)
            .Field("_updateType", &AutoSequence::_updateType)
            .Field("_ignoreTimeScale", &AutoSequence::_ignoreTimeScale)
            .Field("_autoKill", &AutoSequence::_autoKill)
            .Field("_playOnAwake", &AutoSequence::_playOnAwake);
    }

private:
    void PlaySequence();

    std::vector<std::shared_ptr<AutoStep>> _steps;
    int _loopTime = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    float _delay = 0;
    Engine::UpdateType _updateType = Engine::UpdateType::Normal;
    bool _ignoreTimeScale = false;
    bool _autoKill = true;
    bool _playOnAwake = false;
    Engine::Sequence _sequence;
    Engine::Tween _tween;
    bool _built = false;
    Engine::Ref<Engine::RectTransform> _uiRect;
    Engine::Ref<Engine::Graphic> _graphic;
    Engine::Ref<Engine::Rigidbody2D> _rigidBody;
    Engine::Ref<Engine::CanvasGroup> _groupFade;
};

}  // namespace KilnFramework::Runtime
