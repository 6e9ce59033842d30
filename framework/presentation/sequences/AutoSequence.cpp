/*
 * Builds the tween sequence once and starts, delays and kills the result. InitTween hands this
 * component and the shared _sequence to one step after another, and the steps come back through
 * UIRect, Graphic, RigidBody and GroupFade for what they animate. Start plays the result through
 * _tween, which is either _sequence itself or the call that later plays it.
 */
#include "framework/presentation/sequences/AutoSequence.h"

#include <fmt/format.h>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoSequence, "KilnFramework.Runtime.AutoSequence")

namespace KilnFramework::Runtime {

Engine::Tween AutoSequence::Tween() { return _built ? _tween : InitTween(); }

Engine::Tween AutoSequence::InitTween() {
    if (_built) return _tween;
    // Set before the steps run, so a step that asks for Tween() during the build gets the still
    // empty _tween and not a second build.
    _built = true;
    _sequence = Engine::Tweens::MakeSequence();
    // Index loop: the list is read anew at every index, as a step may change it.
    for (size_t i = 0; i < _steps.size(); ++i) {
        try {
            if (!_steps[i]) throw AutoStepError("the step is missing");
            _steps[i]->Construct(*this, _sequence);
        } catch (const AutoStepError& e) {
            Engine::Debug::LogError(fmt::format("AutoSequence on '{}': step {} cannot be added ({}); the steps from it "
                                                "on are left out",
                                                sceneObject()->name(), i, e.what()));
            break;
        }
    }
    _sequence.SetLoops(_loopTime, _loopType).SetAutoKill(_autoKill).SetUpdate(_updateType, _ignoreTimeScale);
    // The chained steps have left their properties at their ends: restarting shows the start of
    // the steps that begin at 0, and the sequence waits there.
    _sequence.Restart(true);
    _sequence.Pause();
    // The call runs on the same clock as the sequence, scaled or not. With a _delay of 1.5, _tween
    // is a call that plays _sequence after 1.5 s; a negative _delay counts as none.
    if (_delay > 0)
        _tween = Engine::Tweens::DelayedCall(_delay, [this] { PlaySequence(); }, _ignoreTimeScale).SetTarget(this);
    else
        _tween = _sequence;
    return _tween;
}

void AutoSequence::PlaySequence() { _sequence.Play(); }

void AutoSequence::Start() {
    if (_playOnAwake) Tween().Play();
}

void AutoSequence::OnDestroy() {
    // With a delay these are two tweens, and the pending call captures this, so both must end with
    // the component.
    _tween.Kill();
    _sequence.Kill();
}

Engine::RectTransform* AutoSequence::UIRect() {
    // A plain transform fails the cast and leaves _uiRect empty, so null is returned and the next
    // call tries again.
    if (!_uiRect) _uiRect = dynamic_cast<Engine::RectTransform*>(transformCached());
    return _uiRect.get();
}

Engine::Graphic* AutoSequence::Graphic() {
    if (!_graphic) _graphic = GetComponent<Engine::Graphic>();
    return _graphic.get();
}

Engine::Rigidbody2D* AutoSequence::RigidBody() {
    if (!_rigidBody) _rigidBody = GetComponent<Engine::Rigidbody2D>();
    return _rigidBody.get();
}

Engine::CanvasGroup* AutoSequence::GroupFade() {
    if (!_groupFade) _groupFade = GetComponent<Engine::CanvasGroup>();
    return _groupFade.get();
}

}  // namespace KilnFramework::Runtime
