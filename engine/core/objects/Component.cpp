/*
 * Connects a component to its owner, the lifecycle hooks and its routines. Name and transform are
 * the owner's, so a component without one has neither. Changing `enabled` runs hooks only while
 * the owner is in a scene and active. Routines are registered under the component's handle, which
 * lets them be stopped together.
 */
#include "engine/core/objects/Component.h"

#include "engine/core/objects/Lifecycle.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"

namespace Engine {

Component::~Component() {
    Lifecycle::DeactivateComponent(this);
    Routines::StopOwnedBy(handle());
}

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return owner_ ? owner_->name() : empty;
}

void Component::name(std::string value) {
    if (owner_) owner_->name(std::move(value));
}

void Component::enabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the checks, so the flag changes even when no hook runs.
    enabled_ = value;
    if (!owner_ || !owner_->scene() || !owner_->activeInHierarchy()) return;
    if (value) Lifecycle::ActivateComponent(this);
    else Lifecycle::DeactivateComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && enableCalled_; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // On an inactive or missing owner the routine is dropped and an empty handle returned.
    if (!owner_ || !owner_->activeInHierarchy()) return {};
    return Routines::Start(handle(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) { Routines::Stop(h); }

void Component::StopAllRoutines() { Routines::StopOwnedBy(handle()); }

void Component::DestroyNow() {
    if (this == static_cast<Component*>(owner_ ? owner_->transform() : nullptr)) return;  // a transform goes with its object
    if (owner_ && owner_->scene()) Lifecycle::DestroyComponent(this);
    // Comes last: the owner holds this component, so nothing may touch `this` afterwards.
    if (owner_) owner_->RemoveComponentNow(this);
}

}  // namespace Engine
