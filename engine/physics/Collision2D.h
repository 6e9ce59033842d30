#pragma once
// What a contact hook receives when two solid colliders start touching. Seen from the receiving
// object: collider() and rigidbody() are the OTHER side, otherCollider() and otherRigidbody()
// are the receiver's own. References are liveness-checked: a side destroyed by an earlier hook
// reads as null. The value is transient: valid for the duration of the hook.
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Object.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;   // world position
    Vector2 normal;  // unit, pointing from the other collider toward the receiver's
};

class Collision2D {
public:
    static constexpr int MaxContacts = 2;

    Collider2D* collider() const { return collider_.get(); }
    Collider2D* otherCollider() const { return otherCollider_.get(); }
    Rigidbody2D* rigidbody() const { return rigidbody_.get(); }
    Rigidbody2D* otherRigidbody() const { return otherRigidbody_.get(); }
    // The other side's scene object and transform (null once it is gone).
    SceneObject* sceneObject() const;
    SceneObject* gameObject() const { return sceneObject(); }
    Transform* transform() const;

    int contactCount() const { return contactCount_; }
    // Contact `index` in [0, contactCount()); out of range answers a zero contact.
    const ContactPoint2D& GetContact(int index) const;
    // The other side's velocity relative to the receiver's at the first contact point, taken
    // as the contact began (before the solver reacted to it).
    Vector2 relativeVelocity() const { return relativeVelocity_; }

private:
    friend class ContactRecorder;
    Ref<Collider2D> collider_;
    Ref<Collider2D> otherCollider_;
    Ref<Rigidbody2D> rigidbody_;
    Ref<Rigidbody2D> otherRigidbody_;
    ContactPoint2D contacts_[MaxContacts]{};
    int contactCount_ = 0;
    Vector2 relativeVelocity_;
};

}  // namespace Engine
