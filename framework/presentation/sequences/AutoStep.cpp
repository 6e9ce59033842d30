/*
 * Places steps into the sequence an AutoSequence is building. Callbacks and intervals add
 * themselves directly; a tween step gets its tween from the derived kind's ConstructTween, then
 * sets ease and loops and places it by _joinType.
 */
#include "framework/presentation/sequences/AutoStep.h"

#include <cmath>
#include <fmt/format.h>
#include "engine/core/logging/Log.h"
#include "framework/presentation/sequences/AutoSequence.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStep, "KilnFramework.Runtime.AutoStep")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStepCallback, "KilnFramework.Runtime.AutoStepCallback")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStepInterval, "KilnFramework.Runtime.AutoStepInterval")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStepTween, "KilnFramework.Runtime.AutoStepTween")

namespace KilnFramework::Runtime {

void AutoStepCallback::Construct(AutoSequence&, Engine::Sequence& sequence) {
    // The lambda captures the step itself, so the step must outlive the sequence that holds this
    // callback.
    auto raise = [this] { _event.Invoke(); };
    if (_insert) sequence.InsertCallback(_insertTime, raise);
    else sequence.AppendCallback(raise);
}

void AutoStepInterval::Construct(AutoSequence&, Engine::Sequence& sequence) { sequence.AppendInterval(_interval); }

void AutoStepTween::Construct(AutoSequence& autoSequence, Engine::Sequence& sequence) {
    Engine::Tween tween = ConstructTween(autoSequence, sequence);
    if (!tween.IsActive()) return;  // the step added its own callback
    // Ease and loops apply to this step's tween alone, not to the whole sequence.
    tween.SetEase(_ease).SetLoops(_loopTime, _loopType);
    switch (_joinType) {
        case JoinType::Append: sequence.Append(tween); break;
        case JoinType::Join: sequence.Join(tween); break;
        case JoinType::Insert: sequence.Insert(_insertTime, tween); break;
    }
}

void AutoStepTween::DurationBySpeed() {
    float distance = GetDeltaPosition().magnitude();
    // Displacements under 1e-5 units leave _duration untouched.
    if (distance * distance < 1e-10f) return;
    // _duration is a speed here and seconds afterwards, so convert once: 10 units at 5 gives 2,
    // and a second call would give 10 / 2 = 5.
    float duration = distance / _duration;
    // The negated test also catches NaN.
    if (!(std::isfinite(duration) && duration >= 0)) {
        // A speed of 0 (or below) never covers the distance: the step becomes an instant jump.
        Engine::Debug::LogWarning(fmt::format(
            "AutoStepTween.DurationBySpeed: a speed of {} cannot cover {}; the step is made instant", _duration,
            distance));
        duration = 0;
    }
    _duration = duration;
}

}  // namespace KilnFramework::Runtime
