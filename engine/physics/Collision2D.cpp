/*
 * Reaches the other side's object and transform through its collider reference at every call, so
 * both turn null once a hook destroys that collider.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

SceneObject* Collision2D::sceneObject() const {
    Collider2D* c = collider();
    return c ? c->sceneObject() : nullptr;
}

Transform* Collision2D::transform() const {
    Collider2D* c = collider();
    return c ? c->transform() : nullptr;
}

const ContactPoint2D& Collision2D::GetContact(int index) const {
    // Static, because the answer is a reference that must outlive the call.
    static const ContactPoint2D none{};
    return index >= 0 && index < contactCount_ ? contacts_[index] : none;
}

}  // namespace Engine
