#include "engine/physics/Physics2D.h"

#include <cmath>
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {
// The value a new world starts with; the setter also passes it to a world that already exists.
Vector2 s_gravity = Physics2D::defaultGravity();
// Rays are cut at this length: Box2D's ray cast works on finite segments.
constexpr float MaxRayLength = 1e5f;

bool InMask(b2Fixture* f, LayerMask mask) {
    Collider2D* c = ColliderOf(f);
    return c && mask.Contains(c->sceneObject()->layer());
}

struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    LayerMask mask;
    b2Fixture* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        // The box query reports fixtures whose bounds are merely near, so TestPoint makes the
        // exact decision. Returning true goes on searching, false stops at the first match; among
        // overlapping colliders the winner is whichever the tree reports first.
        if (!InMask(f, mask) || !f->GetBody()->IsEnabled() || !f->TestPoint(point)) return true;
        found = f;
        return false;
    }
};

struct ClosestRay : b2RayCastCallback {
    LayerMask mask;
    b2Fixture* found = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        if (!InMask(f, mask)) return -1;  // ignore and go on
        found = f;
        point = p;
        normal = n;
        fraction = frac;
        // Box2D reports fixtures in no order of distance. Since each hit shortens the ray, a later
        // report cannot lie farther away, and ReportFixture may overwrite the earlier hit without
        // comparing.
        return frac;  // clip the ray to the closest hit so far
    }
};

// b2World::RayCast's walk over the broad phase with the layer mask asked before a fixture's
// shape is cut by the ray instead of after: a fixture outside the mask is passed over as the
// callback's "ignore" would pass it, without the cut. The hits and their points are Box2D's own
// wrapper's, to the same arithmetic.
struct MaskedRay {
    const b2BroadPhase* broadPhase;
    ClosestRay* callback;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        if (!InMask(fixture, callback->mask)) return -1;
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = output.fraction;
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return callback->ReportFixture(fixture, point, output.normal, fraction);
    }
};

void CastRay(const b2World& world, ClosestRay& ray, b2Vec2 p1, b2Vec2 p2) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    MaskedRay walk{&broadPhase, &ray};
    b2RayCastInput input;
    input.maxFraction = 1.0f;
    input.p1 = p1;
    input.p2 = p2;
    broadPhase.RayCast(&walk, input);
}

Collider2D* PointCollider(b2World& world, b2Vec2 p, LayerMask mask) {
    PointQuery q;
    q.point = p;
    q.mask = mask;
    b2AABB box;
    // A small margin round the point only gathers candidates; it cannot cause a false hit, as the
    // callback tests the point itself.
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    world.QueryAABB(&q, box);
    return q.found ? ColliderOf(q.found) : nullptr;
}
}  // namespace

RaycastHit2D::RaycastHit2D(Collider2D* collider, Vector2 point, Vector2 normal, float distance,
                           float fraction)
    : collider_(collider), point_(point), normal_(normal), distance_(distance), fraction_(fraction) {}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider();
    return c ? c->transform() : nullptr;
}

Vector2 Physics2D::gravity() {
    return s_gravity;
}
void Physics2D::gravity(Vector2 value) {
    s_gravity = value;
    // Existing, not World: setting gravity must not bring a world into being.
    if (b2World* w = PhysicsWorld::Existing()) w->SetGravity(ToB2(value));
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    b2World* world = PhysicsWorld::Existing();
    if (!world || !(distance >= 0)) return {};
    Vector2 dir = direction.normalized();
    // Box2D does not report a ray that starts inside a shape; the engine's rule is a hit at 0.
    if (Collider2D* inside = PointCollider(*world, ToB2(origin), mask)) return {inside, origin, -dir, 0, 0};
    if (dir == Vector2::zero() || distance == 0) return {};
    float length = std::fmin(distance, MaxRayLength);
    ClosestRay ray;
    ray.mask = mask;
    b2Vec2 p1 = ToB2(origin);
    b2Vec2 p2 = ToB2(origin + dir * length);
    // So short that its end rounds onto its start: nothing beyond the start, which was tested.
    if (p2 == p1) return {};
    CastRay(*world, ray, p1, p2);
    if (!ray.found) return {};
    return {ColliderOf(ray.found), FromB2(ray.point), FromB2(ray.normal), ray.fraction * length,
            ray.fraction};
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, LayerMask mask) {
    Vector2 d = end - start;
    // Equal ends give a zero direction, which leaves just the point test at start.
    RaycastHit2D hit = Raycast(start, d, d.magnitude(), mask);
    return hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    b2World* world = PhysicsWorld::Existing();
    return world ? PointCollider(*world, ToB2(point), mask) : nullptr;
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld::Existing()) PhysicsWorld::SyncIn(0);
}

}  // namespace Engine
