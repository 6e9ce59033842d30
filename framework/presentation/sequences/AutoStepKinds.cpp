/*
 * Makes the tweens for the properties a sequence can animate. Transform and UI rectangle steps
 * share Chain, which goes from the property's present value to the end and leaves the property
 * there, so that the steps add up while the list is built. The rigid body step follows the same
 * course by hand, as it plays through the body but chains through the transform. Colour and fade
 * steps write nothing during the build.
 */
#include "framework/presentation/sequences/AutoStepKinds.h"

#include <functional>
#include <memory>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/presentation/sequences/AutoSequence.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStepTransform, "KilnFramework.Runtime.AutoStepTransform")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStepUIRect, "KilnFramework.Runtime.AutoStepUIRect")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStepGraphicColor, "KilnFramework.Runtime.AutoStepGraphicColor")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStepGroupFade, "KilnFramework.Runtime.AutoStepGroupFade")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoStepRigidBody, "KilnFramework.Runtime.AutoStepRigidBody")

namespace KilnFramework::Runtime {

namespace {
using Engine::Vector3;
using VectorSetter = std::function<void(Vector3)>;

// A tween from a start fixed now to `end`, tied to `target` (its setter is never called once the
// target is destroyed).
Engine::Tween VectorTween(const Engine::Object* target, VectorSetter setter, Vector3 start, Vector3 end,
                          float duration, Engine::ChangeRule rule = Engine::ChangeRule::Direct) {
    // The start is handed over and not read when the tween begins, because by then the build has
    // moved the property on.
    auto driver = std::make_unique<Engine::ValueDriver<Vector3>>(nullptr, std::move(setter), end);
    driver->SetStart(start);
    driver->SetChangeRule(rule);
    Engine::Tween tween = Engine::TweenManager::CreateTween(std::move(driver), duration);
    tween.SetTarget(target);
    return tween;
}

// The chained steps' common course: a tween from `current` to `end` or, without a duration, a
// callback at the end of the sequence; then the property is left at `end` for the next step.
Engine::Tween Chain(Engine::Sequence& sequence, const Engine::Object* target, VectorSetter set, Vector3 current,
                    Vector3 end, float duration, Engine::ChangeRule rule = Engine::ChangeRule::Direct) {
    // From x = 0, two relative steps of 5 and 3 give tweens 0 to 5 and 5 to 8, because the first
    // call leaves x at 5 for the second to read.
    Engine::Tween tween;
    if (duration > 0) {
        tween = VectorTween(target, set, current, end, duration, rule);
    } else {
        // Unlike a tween, this callback has no target to stop it, and set may hold a bare pointer,
        // so it checks for itself that the object still exists.
        Engine::Ref<const Engine::Object> alive(target);
        sequence.AppendCallback([alive, set, end] {
            if (alive) set(end);
        });
    }
    set(end);
    // Empty when the callback was added, which tells AutoStepTween::Construct that nothing is left
    // to place.
    return tween;
}

Vector3 AnchoredPosition3D(const Engine::RectTransform& r) {
    Engine::Vector2 a = r.anchoredPosition();
    return {a.x, a.y, r.localPosition().z};
}
void SetAnchoredPosition3D(Engine::RectTransform& r, Vector3 v) {
    // Set before localPosition is read back, so the write of z below carries the new x and y and
    // does not undo them.
    r.anchoredPosition({v.x, v.y});
    Vector3 local = r.localPosition();
    if (local.z != v.z) r.localPosition({local.x, local.y, v.z});
}
}  // namespace

Engine::Tween AutoStepTransform::ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) {
    Engine::Transform* t = autoSequence.transformCached();
    Vector3 current;
    VectorSetter set;
    auto rule = Engine::ChangeRule::Direct;
    switch (_type) {
        case Type::Position:
            current = t->localPosition();
            set = [t](Vector3 v) { t->localPosition(v); };
            break;
        case Type::Rotation:
            current = t->localEulerAngles();
            set = [t](Vector3 v) { t->localEulerAngles(v); };
            // With _persist, going from 10 to 350 degrees turns back by 20 and not on by 340.
            rule = Engine::ChangeRule::ShortestAngles;
            break;
        case Type::Scale:
            current = t->localScale();
            set = [t](Vector3 v) { t->localScale(v); };
            break;
    }
    // The offset is added for scale as well: a scale of 1 with an _end of 0.2 goes to 1.2, or down
    // to 0.2 with _persist.
    return Chain(sequence, t, std::move(set), current, _persist ? _end : current + _end, _duration, rule);
}

Engine::Tween AutoStepUIRect::ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) {
    Engine::RectTransform* rect = autoSequence.UIRect();
    if (!rect) throw AutoStepError("the object has no rect transform");
    Vector3 current = AnchoredPosition3D(*rect);
    return Chain(
        sequence, rect, [rect](Vector3 v) { SetAnchoredPosition3D(*rect, v); }, current,
        _persist ? _end : current + _end, _duration);
}

Engine::Tween AutoStepGraphicColor::ConstructTween(AutoSequence& autoSequence, Engine::Sequence&) {
    Engine::Graphic* graphic = autoSequence.Graphic();
    if (!graphic) throw AutoStepError("the object has no graphic");
    // From the colour at building, so a second colour step does not start where the first ended.
    Engine::Tween tween = Engine::Tweens::FromTo<Engine::Color>(
        [graphic](Engine::Color c) { graphic->color(c); }, graphic->color(), _color, _duration);
    // Ends the setter's calls with the graphic, which it holds by bare pointer.
    tween.SetTarget(graphic);
    return tween;
}

Engine::Tween AutoStepGroupFade::ConstructTween(AutoSequence& autoSequence, Engine::Sequence&) {
    // The group is looked up when the step begins to play, not while building.
    AutoSequence* owner = &autoSequence;
    Engine::Tween tween = Engine::Tweens::To<float>(
        [owner] {
            if (Engine::CanvasGroup* g = owner->GroupFade()) return g->alpha();
            Engine::Debug::LogError("AutoSequence on '" + owner->sceneObject()->name() +
                                    "': a group fade step plays without a canvas group on the object");
            // The tween still runs, from 0 and without effect. The setter stays silent about a
            // missing group, which keeps the error from repeating at every update.
            return 0.0f;
        },
        [owner](float alpha) {
            if (Engine::CanvasGroup* g = owner->GroupFade()) g->alpha(alpha);
        },
        _alpha, _duration);
    // Tied to the component and not to the group, which is not known yet and is looked up through
    // owner.
    tween.SetTarget(owner);
    return tween;
}

Engine::Tween AutoStepRigidBody::ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) {
    Engine::Rigidbody2D* body = autoSequence.RigidBody();
    if (!body) throw AutoStepError("the object has no 2D rigid body");
    Engine::Transform* t = autoSequence.transformCached();
    const bool position = _type == Type::Position;
    const Vector3 start = position ? t->localPosition() : t->localEulerAngles();
    const Vector3 end = start + _end;
    // The body moves through the physics engine; local values are taken through the parent.
    VectorSetter apply = [body, position](Vector3 v) {
        // Looked up at each call, so the target follows a parent that moves or changes while the
        // step plays.
        Engine::Transform* parent = body->transform()->parent();
        if (position) {
            if (parent) v = parent->TransformPoint(v);
            body->MovePosition({v.x, v.y});
        } else {
            if (parent) v = parent->TransformVector(v);
            body->MoveRotation(Engine::Quaternion::Euler(v).eulerAngles().z);
        }
    };
    Engine::Tween tween;
    if (_duration > 0) {
        tween = VectorTween(body, apply, start, end, _duration);
        tween.SetUpdate(Engine::UpdateType::Fixed);
    } else {
        Engine::Ref<Engine::Rigidbody2D> alive(body);
        sequence.AppendCallback([alive, apply, end] {
            if (alive) apply(end);
        });
    }
    // The next step takes its start from the transform, so the end is written there directly;
    // apply would only ask the body to move.
    if (position) t->localPosition(end);
    else t->localEulerAngles(end);
    return tween;
}

}  // namespace KilnFramework::Runtime
