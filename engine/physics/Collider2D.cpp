#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

ENGINE_REGISTER_TYPE(Engine::Collider2D, "Engine.Collider2D")

namespace Engine {

using namespace PhysicsDetail;

namespace {
bool SameFrame(const b2Transform& a, const b2Transform& b, Vector2 sa, Vector2 sb) {
    constexpr float eps = 1e-5f;
    return b2DistanceSquared(a.p, b.p) < eps * eps && std::fabs(a.q.s - b.q.s) < eps &&
           std::fabs(a.q.c - b.q.c) < eps && std::fabs(sa.x - sb.x) < eps && std::fabs(sa.y - sb.y) < eps;
}

// Box2D centres a turning dynamic body's inertia by taking its mass times its centre's squared
// distance off the inertia about the origin, in single precision, and stops the process when
// nothing is left. A shape far from its body's origin for its size (a damaged offset) leaves
// nothing. This is the sum Box2D makes as it adds a fixture (the new one first in its list, with
// density 1), so a shape that fails it is left out before Box2D sees it.
bool KeepsInertia(const b2Body& body, const b2Shape& shape) {
    if (body.GetType() != b2_dynamicBody || body.IsFixedRotation()) return true;
    b2MassData data;
    shape.ComputeMass(&data, 1.0f);
    float mass = data.mass, inertia = data.I;
    b2Vec2 centre = data.mass * data.center;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() == 0.0f) continue;
        f->GetMassData(&data);
        mass += data.mass;
        centre += data.mass * data.center;
        inertia += data.I;
    }
    if (mass > 0.0f) centre *= 1.0f / mass;
    return !(inertia > 0.0f) || inertia - mass * b2Dot(centre, centre) > 0.0f;
}
}  // namespace

void Collider2D::OnEnable() {
    // Must be set before Rebuild, which builds nothing while it is false.
    inWorld_ = true;
    PhysicsWorld::Add(this);
    Rebuild();
}

void Collider2D::OnDisable() {
    Release();
    PhysicsWorld::Remove(this);
    inWorld_ = false;
}

void Collider2D::isTrigger(bool value) {
    isTrigger_ = value;
    // The sensor flag, friction and restitution can change on live fixtures, so these setters need
    // no rebuild; fixtures made later read the stored values.
    for (b2Fixture* f : fixtures_) f->SetSensor(value);
}
void Collider2D::offset(Vector2 value) {
    offset_ = value;
    ShapeChanged();
}
void Collider2D::friction(float value) {
    friction_ = value;
    for (b2Fixture* f : fixtures_) f->SetFriction(value);
}
void Collider2D::bounciness(float value) {
    bounciness_ = value;
    for (b2Fixture* f : fixtures_) f->SetRestitution(value);
}

// While the collider is disabled only the value is stored, and OnEnable builds from it.
void Collider2D::ShapeChanged() {
    if (inWorld_) Rebuild();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    b2Vec2 p = ToB2(worldPoint);
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

// The search starts at the collider's own object and passes over a Rigidbody2D that has no Box2D
// body at the moment.
Rigidbody2D* Collider2D::FindBody() const {
    for (SceneObject* o = sceneObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

Collider2D::ShapeFrame Collider2D::ComputeFrame(Rigidbody2D* rb) const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    ShapeFrame frame;
    frame.scale = {s.x, s.y};
    frame.pose.SetIdentity();
    // The pose of the collider as seen from the body: with the body at (2, 0) turned by 90 degrees
    // and the collider at (3, 1), the position is (1, -1). It stays the identity for a collider on
    // the body's own object or without a body. Scale is kept apart because b2Transform has none.
    if (rb && rb->transform() != t) frame.pose = b2MulT(WorldPose(*rb->transform()), WorldPose(*t));
    return frame;
}

void Collider2D::Release() {
    if (body_) {
        // If the Box2D body is already gone, its fixtures went with it and the pointers must not
        // be used.
        if (body_->body_)
            for (b2Fixture* f : fixtures_) body_->body_->DestroyFixture(f);
        auto& list = body_->attached_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        body_->ApplyMass();
        body_ = nullptr;
    }
    if (staticBody_) {
        // Destroying the static body destroys its fixtures too, so they are not removed one by
        // one.
        if (b2World* w = PhysicsWorld::Existing()) w->DestroyBody(staticBody_);
        staticBody_ = nullptr;
    }
    fixtures_.clear();
}

void Collider2D::Rebuild() {
    Release();
    if (!inWorld_) return;
    b2World& world = PhysicsWorld::World();
    if (world.IsLocked()) {
        // Only the contact listener runs inside a step, and it never changes the world.
        Debug::LogError("Collider2D: shape change during the physics step ignored");
        return;
    }
    Rigidbody2D* rb = FindBody();
    builtFrame_ = ComputeFrame(rb);
    b2Transform pose = rb ? rb->body_->GetTransform() : WorldPose(*transform());
    // Box2D adds world coordinates together (contact points, bounds), which overflow far out and
    // turn the bodies touching there into not-a-number: no shape goes in there. A body's collider
    // still counts as attached to it, so the body's motion does not rebuild it every step.
    if (WithinExtent(&pose.p, 1)) {
        if (rb) {
            target_ = rb->body_;
        } else {
            b2BodyDef def;
            def.position = pose.p;
            def.angle = pose.q.GetAngle();
            staticBody_ = world.CreateBody(&def);
            target_ = staticBody_;
        }
        // target_ is set only around this call, so AddFixture may be used only from within
        // CreateShapes.
        CreateShapes(builtFrame_);
        target_ = nullptr;
    }
    if (rb) {
        body_ = rb;
        rb->attached_.push_back(this);
        rb->ApplyMass();
    }
    seenVersion_ = transform()->worldVersion();
}

// A not-a-number coordinate fails the comparison and so counts as outside.
bool Collider2D::Within(const b2Vec2& point) {
    return std::fabs(point.x) <= kMaxExtent && std::fabs(point.y) <= kMaxExtent;
}

bool Collider2D::WithinExtent(const b2Vec2* points, size_t count, float radius) {
    bool within = std::fabs(radius) <= kMaxExtent;
    for (size_t i = 0; i < count && within; ++i) within = Within(points[i]);
    if (!within)
        Debug::LogWarning("Collider2D '" + LogText::Excerpt(name(), 80) + "': a shape reaches beyond " +
                          std::to_string(static_cast<int>(kMaxExtent)) + " m and is left out");
    return within;
}

void Collider2D::AddFixture(const b2Shape& shape) {
    if (!KeepsInertia(*target_, shape)) {
        Debug::LogWarning("Collider2D '" + LogText::Excerpt(name(), 80) +
                          "': a shape lies too far from its body's origin for its size and is left out");
        return;
    }
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;  // the body rescales to its authored mass
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(target_->CreateFixture(&def));
}

// Checks run from a changed body to a changed frame to a mere move. When a body and its child
// collider move together, their relative pose stays the same and the fixtures are kept.
void Collider2D::Refresh() {
    Transform* t = transform();
    seenVersion_ = t->worldVersion();
    Rigidbody2D* rb = FindBody();
    if (rb != body_) {
        Rebuild();
        return;
    }
    ShapeFrame now = ComputeFrame(rb);
    if (!SameFrame(now.pose, builtFrame_.pose, now.scale, builtFrame_.scale)) {
        Rebuild();
        return;
    }
    if (!rb) {
        // A static collider moved beyond the extent goes out, one moved back comes in again.
        b2Transform pose = WorldPose(*t);
        if (!staticBody_ || !Within(pose.p)) {
            Rebuild();
            return;
        }
        // Static fixtures are built with an identity pose, so moving their body is enough.
        staticBody_->SetTransform(pose.p, pose.q.GetAngle());
    }
}

}  // namespace Engine
