#pragma once
// Box2D's contact filter and listener for the engine world (internal to the physics layer).
// The filter applies the layer collision matrix. The listener records contacts and trigger
// overlaps that begin during a step into a reused buffer, with the world contact points and
// the relative velocity taken at that moment; Deliver then calls the hooks of every component
// (disabled ones too) of both colliders' objects, and of their bodies' objects when those
// differ. Sides are held by liveness-checked references, so hooks may destroy anything.
#include <box2d/box2d.h>
#include <vector>
#include "engine/core/objects/Object.h"
#include "engine/physics/Collision2D.h"

namespace Engine {

class ContactRecorder : public b2ContactFilter, public b2ContactListener {
public:
    ContactRecorder();
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;

    void Deliver();
    void Clear() { events_.clear(); }
    size_t pending() const { return events_.size(); }

private:
    struct Event {
        Ref<Collider2D> a, b;
        bool trigger = false;
        int pointCount = 0;
        b2Vec2 points[Collision2D::MaxContacts];
        b2Vec2 normal;      // from a toward b
        b2Vec2 velocityBA;  // b's velocity relative to a's at the first point
    };
    void DeliverCollision(const Event& e, bool toA);
    static void SendTrigger(Collider2D* self, const Ref<Collider2D>& other);

    std::vector<Event> events_;
};

}  // namespace Engine
