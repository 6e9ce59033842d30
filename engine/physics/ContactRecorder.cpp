/*
 * Turns Box2D's contact callbacks into component hooks in two phases. During the world step the
 * filter rejects pairs by layer, and BeginContact copies the contact's geometry and velocity into
 * events_, as the solver goes on to change them. After the step Deliver walks that buffer, serving
 * a's side before b's, and reads the references again for each side because an earlier hook may
 * have destroyed a collider.
 */
#include "engine/physics/ContactRecorder.h"

#include "engine/core/objects/HookCall.h"
#include "engine/core/objects/Layers.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Calls fn on every component of the object while it lives; index loop, as hooks may add or
// remove components.
template <class Fn>
void ForEachComponent(SceneObject* object, Fn&& fn) {
    // The reference is tested before each index, so a hook that destroys the object ends the loop
    // before its component list is read again.
    Ref<SceneObject> alive(object);
    for (size_t i = 0; alive && i < object->components().size(); ++i) fn(object->components()[i].get());
}

// The collider's object, and its body's object when that is another one.
template <class Fn>
void ForEachReceiver(Collider2D* self, Fn&& fn) {
    SceneObject* own = self->sceneObject();
    Rigidbody2D* rb = self->attachedRigidbody();
    SceneObject* bodyObject = rb ? rb->sceneObject() : nullptr;
    // Resolved before the first call: hooks run by fn(own) may destroy self or the body's object,
    // and this reference then reads null.
    Ref<SceneObject> second(bodyObject != own ? bodyObject : nullptr);
    fn(own);
    if (second) fn(second.get());
}
}  // namespace

ContactRecorder::ContactRecorder() {
    events_.reserve(256);
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    // A fixture that belongs to no collider has no layer to test and touches nothing.
    if (!ca || !cb) return false;
    return Layers::Collide(ca->sceneObject()->layer(), cb->sceneObject()->layer());
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e;
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Only the first pointCount entries of the world manifold are meaningful.
        e.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = wm.points[i];
        e.normal = wm.normal;
        // Without a manifold point, b's centre of mass is the place where both velocities are
        // measured.
        b2Vec2 at = e.pointCount > 0 ? wm.points[0] : fb->GetBody()->GetWorldCenter();
        e.velocityBA = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                       fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    }
    events_.push_back(e);
}

void ContactRecorder::Deliver() {
    // Index loop over a buffer that hooks cannot grow: no step runs during delivery.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.trigger) {
            if (Collider2D* a = e.a.get()) SendTrigger(a, e.b);
            if (Collider2D* b = e.b.get()) SendTrigger(b, e.a);
        } else {
            DeliverCollision(e, true);
            DeliverCollision(e, false);
        }
    }
}

void ContactRecorder::SendTrigger(Collider2D* self, const Ref<Collider2D>& other) {
    ForEachReceiver(self, [&](SceneObject* object) {
        ForEachComponent(object, [&](Component* c) {
            // Checked for each component, since the hook just run may have destroyed the other
            // collider; the remaining components then get no call.
            if (Collider2D* o = other.get()) CallHook(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(*o); });
        });
    });
}

void ContactRecorder::DeliverCollision(const Event& e, bool toA) {
    Collider2D* self = (toA ? e.a : e.b).get();
    Collider2D* other = (toA ? e.b : e.a).get();
    // Hooks of a's side run first and may have destroyed either collider, which drops the call for
    // b's side.
    if (!self || !other) return;
    Collision2D collision;
    collision.collider_ = other;
    collision.otherCollider_ = self;
    // Bodies are looked up at delivery, so they reflect what earlier hooks changed since the
    // contact began.
    collision.rigidbody_ = other->attachedRigidbody();
    collision.otherRigidbody_ = self->attachedRigidbody();
    collision.contactCount_ = e.pointCount;
    // Box2D's normal points from a to b; each side sees it pointing toward itself.
    b2Vec2 normal = toA ? -e.normal : e.normal;
    for (int i = 0; i < e.pointCount; ++i) collision.contacts_[i] = {FromB2(e.points[i]), FromB2(normal)};
    // With a at rest and b moving at (-3, 0), a's hooks read (-3, 0) and b's hooks read (3, 0).
    collision.relativeVelocity_ = FromB2(toA ? e.velocityBA : -e.velocityBA);
    ForEachReceiver(self, [&](SceneObject* object) {
        ForEachComponent(object, [&](Component* c) {
            CallHook(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(collision); });
        });
    });
}

}  // namespace Engine
