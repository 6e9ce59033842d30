/*
 * Keeps a component's physics settings and its Box2D body in step. Setters store the value in the
 * component and, while a body exists, pass it on, so settings made without a body take effect when
 * CreateBody next runs. Around each world step PrepareStep carries transform changes and pending
 * moves into the body, and FinishStep writes the resulting pose back. seenVersion_ links the two:
 * it tells a transform moved by other code from one this class wrote itself. ApplyMass must follow
 * whatever makes Box2D recompute the mass.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

ENGINE_REGISTER_TYPE(Engine::Rigidbody2D, "Engine.Rigidbody2D")

namespace Engine {

using namespace PhysicsDetail;

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
// Box2D clamps a step's travel; a move farther than this is a teleport rather than a sweep.
constexpr float MaxSweep = 0.9f * b2_maxTranslation;
// With Box2D's stock limits of 2 metres and 90 degrees per step, sweeps reach up to 1.8 metres and
// 81 degrees.
constexpr float MaxTurn = 0.9f * b2_maxRotation;
// Box2D replaces a body mass of zero or less with 1 kg, so the setter stops short of zero.
constexpr float MinMass = 0.0001f;

// Box2D stops the process on a negative damping; a drag below zero (from a file) acts as none.
float Damping(float drag) {
    // The comparison is also false for a not-a-number drag, which therefore gives 0.
    return drag > 0 ? drag : 0.0f;
}
}  // namespace

void Rigidbody2D::OnEnable() {
    CreateBody();
}
void Rigidbody2D::OnDisable() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    Transform* t = transform();
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    b2Transform pose = WorldPose(*t);
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    // The velocity stored by a setter or by the last DestroyBody, so motion survives disabling and
    // enabling.
    def.linearVelocity = PhysicsDetail::ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = Damping(drag_);
    def.angularDamping = Damping(angularDrag_);
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = PhysicsWorld::World().CreateBody(&def);
    // The body was just made at this pose; recording the version keeps the first PrepareStep from
    // placing it again.
    seenVersion_ = t->worldVersion();
    PhysicsWorld::Add(this);

    // Colliders below that had no body, or a farther one, move onto this body.
    std::vector<Collider2D*> below;
    sceneObject()->GetComponentsInChildren(below, true);
    for (Collider2D* c : below)
        if (c->inWorld_ && c->FindBody() != c->body_) c->Rebuild();
    // Comes last because fixtures added by the rebuilds above change the mass Box2D computes.
    ApplyMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Read back before the body goes, since the solver has changed the velocities since they were
    // last set.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // The fixtures go with the body; the colliders then find their new place.
    std::vector<Collider2D*> held;
    // Swapping leaves attached_ empty and gives the loops a list of their own, which the rebuilds
    // below cannot alter.
    held.swap(attached_);
    for (Collider2D* c : held) {
        c->fixtures_.clear();
        c->body_ = nullptr;
    }
    PhysicsWorld::Remove(this);
    if (b2World* w = PhysicsWorld::Existing()) w->DestroyBody(body_);
    body_ = nullptr;
    // Moves still waiting for a step are dropped with the body.
    hasMovePosition_ = hasMoveRotation_ = moving_ = false;
    // Rebuilt only now that body_ is null and the Box2D body is destroyed, so no collider is put
    // back on it.
    for (Collider2D* c : held)
        if (c->inWorld_) c->Rebuild();
}

// Sets mass, centre and inertia on a dynamic body from its fixtures: the fixtures give the
// centroid and the inertia per unit of mass, and mass_ scales them. Without a body, or for other
// body types, it does nothing; CreateBody and bodyType call it again when that changes.
void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Fixtures have density 1, so Box2D's mass is the area; the authored mass rescales it.
    body_->ResetMassData();
    b2MassData area;
    body_->GetMassData(&area);
    b2Vec2 centroid = area.center;
    float centroidInertia = 0;  // per unit of mass, about the centroid
    if (area.mass > 0) {
        // Box2D gives the inertia about the body origin, so the parallel axis theorem moves it to
        // the centroid. A unit square centred at (1, 0) has mass 1 and I = 1/6 + 1; taking off 1
        // leaves 1/6.
        centroidInertia = (area.I - area.mass * b2Dot(area.center, area.center)) / area.mass;
    } else {
        // Edges have no area: spread the mass along their length, as thin rods.
        float length = 0;
        b2Vec2 moment(0, 0);
        // First pass: the centroid is the mean of the segment midpoints weighted by length.
        // Segments (0,0)-(2,0) and (2,0)-(2,1) sum to a moment of (4, 0.5) over length 3, about
        // (1.33, 0.17).
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetType() != b2Shape::e_edge) continue;
            auto* e = static_cast<b2EdgeShape*>(f->GetShape());
            float l = b2Distance(e->m_vertex1, e->m_vertex2);
            length += l;
            moment += l * (0.5f * (e->m_vertex1 + e->m_vertex2));
        }
        // With no edges either, the inertia stays 0 and the body does not turn under torque.
        if (length > 0) {
            centroid = (1.0f / length) * moment;
            for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
                if (f->GetType() != b2Shape::e_edge) continue;
                auto* e = static_cast<b2EdgeShape*>(f->GetShape());
                float l = b2Distance(e->m_vertex1, e->m_vertex2);
                b2Vec2 mid = 0.5f * (e->m_vertex1 + e->m_vertex2);
                // Each segment adds its share of the mass times a thin rod's l²/12 plus the
                // squared distance of its midpoint from the centroid. One segment of length 2
                // gives 4/12, about 0.33.
                centroidInertia += (l / length) * (l * l / 12.0f + b2DistanceSquared(mid, centroid));
            }
        }
    }
    b2MassData data;
    data.mass = mass_;
    data.center = customCenter_ ? PhysicsDetail::ToB2(centerOfMass_) : centroid;
    // Moves the inertia from the centroid to the chosen centre: mass 2, 1/6 per unit of mass and a
    // centre 1 metre away give 2 * (1/6 + 1), about 2.33.
    float aboutCenter = mass_ * (centroidInertia + b2DistanceSquared(centroid, data.center));
    // SetMassData expects inertia about the body origin and subtracts the centre's share again,
    // asserting that something positive remains. A body without inertia must therefore pass
    // exactly 0, not just the offset term.
    data.I = aboutCenter > 0 ? aboutCenter + mass_ * b2Dot(data.center, data.center) : 0;
    body_->SetMassData(&data);
}

void Rigidbody2D::bodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToB2(type));
    ApplyMass();  // SetType recomputes the mass from the fixtures
}

// While a body exists it holds the current velocity; velocity_ may lag behind until DestroyBody
// refreshes it.
Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}
void Rigidbody2D::velocity(Vector2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(PhysicsDetail::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}
void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::mass(float value) {
    // Written as a negation so that not-a-number is raised to the minimum too.
    if (!(value >= MinMass)) {
        Debug::LogWarning("Rigidbody2D: mass " + std::to_string(value) + " raised to the minimum 0.0001");
        value = MinMass;
    }
    mass_ = value;
    ApplyMass();
}

// About the centre of mass (Box2D answers it about the body origin).
float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    b2Vec2 c = body_->GetLocalCenter();
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::gravityScale(float value) {
    gravityScale_ = value;
    if (body_) body_->SetGravityScale(value);
}
void Rigidbody2D::drag(float value) {
    drag_ = value;
    if (body_) body_->SetLinearDamping(Damping(value));
}
void Rigidbody2D::angularDrag(float value) {
    angularDrag_ = value;
    if (body_) body_->SetAngularDamping(Damping(value));
}
void Rigidbody2D::freezeRotation(bool value) {
    freezeRotation_ = value;
    if (body_) {
        body_->SetFixedRotation(value);
        // SetFixedRotation recomputes the mass from the fixtures, which would lose the authored
        // mass.
        ApplyMass();
    }
}
void Rigidbody2D::simulated(bool value) {
    simulated_ = value;
    if (body_) body_->SetEnabled(value);
}

Vector2 Rigidbody2D::centerOfMass() const {
    // For a dynamic body this is the centre in use, computed or custom; otherwise it is the stored
    // value.
    if (body_ && body_->GetType() == b2_dynamicBody) return FromB2(body_->GetLocalCenter());
    return centerOfMass_;
}
void Rigidbody2D::centerOfMass(Vector2 local) {
    centerOfMass_ = local;
    // A separate flag, because (0, 0) is a valid custom centre.
    customCenter_ = true;
    ApplyMass();
}
void Rigidbody2D::ResetCenterOfMass() {
    customCenter_ = false;
    centerOfMass_ = {};
    ApplyMass();
}
Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (body_) return FromB2(body_->GetWorldCenter());
    return Vector2(transform()->TransformPoint(Vector3(centerOfMass_)));
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : Vector2(transform()->position());
}
void Rigidbody2D::position(Vector2 world) {
    if (!body_) {
        transform()->position(Vector3(world.x, world.y, transform()->position().z));
        return;
    }
    // Moves only the Box2D body; the transform of a non-static one follows in FinishStep. If other
    // code moves the transform before the next step, PrepareStep puts the body there instead.
    body_->SetTransform(PhysicsDetail::ToB2(world), body_->GetAngle());
    body_->SetAwake(true);
}
float Rigidbody2D::rotation() const {
    // Box2D does not wrap the angle, so a body that keeps spinning can read beyond 360 degrees.
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : PlanarAngle(transform()->rotation()) * Mathf::Rad2Deg;
}
void Rigidbody2D::rotation(float degrees) {
    if (!body_) {
        transform()->rotation(Quaternion::EulerZ(degrees));
        return;
    }
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    body_->SetAwake(true);
}

// Only records the target. PrepareStep consumes it, so of several calls before a step the last one
// wins.
void Rigidbody2D::MovePosition(Vector2 world) {
    movePosition_ = world;
    hasMovePosition_ = true;
}
void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(PhysicsDetail::ToB2(force), true);
    else
        body_->ApplyForceToCenter(PhysicsDetail::ToB2(force), true);  // Box2D clears forces after each step
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::PrepareStep(float dt) {
    Transform* t = transform();
    uint64_t version = t->worldVersion();
    // A version other than the recorded one means other code moved the transform, so its pose
    // overrides the body's.
    if (version != seenVersion_) {
        seenVersion_ = version;
        b2Transform pose = WorldPose(*t);
        body_->SetTransform(pose.p, pose.q.GetAngle());
        body_->SetAwake(true);
    }
    if (hasMovePosition_ || hasMoveRotation_) {
        // Both start from the current velocities, so a move of position alone keeps the spin and a
        // move of rotation alone keeps the travel.
        b2Vec2 linear = body_->GetLinearVelocity();
        float angular = body_->GetAngularVelocity();
        savedVelocity_ = FromB2(linear);
        // In radians per second, straight from Box2D, unlike angularVelocity_, which is in
        // degrees.
        savedAngularVelocity_ = angular;
        b2Vec2 pos = body_->GetPosition();
        float angle = body_->GetAngle();
        // A dt of 0 comes from SyncTransforms: no step follows to carry out a sweep, and the
        // divisions by dt below must not run. Static bodies do not move by velocity.
        bool teleport = dt <= 0 || body_->GetType() == b2_staticBody;
        if (hasMovePosition_) {
            // A near target becomes the velocity that covers the distance in one step: 0.1 metres
            // with dt 0.02 gives 5 metres per second.
            b2Vec2 delta = PhysicsDetail::ToB2(movePosition_) - pos;
            if (teleport || delta.Length() > MaxSweep)
                pos = PhysicsDetail::ToB2(movePosition_);
            else
                linear = (1.0f / dt) * delta;
        }
        if (hasMoveRotation_) {
            float delta = DeltaRadians(angle, moveRotation_ * Mathf::Deg2Rad);
            if (teleport || std::fabs(delta) > MaxTurn)
                angle += delta;
            else
                angular = delta / dt;
        }
        hasMovePosition_ = hasMoveRotation_ = false;
        if (pos != body_->GetPosition() || angle != body_->GetAngle()) body_->SetTransform(pos, angle);
        if (!teleport) {
            moving_ = true;
            if (body_->GetType() == b2_dynamicBody) {
                // Gravity would add to the sweep velocity and pull the body off its target;
                // FinishStep restores the scale.
                savedGravityScale_ = body_->GetGravityScale();
                body_->SetGravityScale(0);
            }
            body_->SetLinearVelocity(linear);
            body_->SetAngularVelocity(angular);
        }
        body_->SetAwake(true);
    }
    // Read after every wake-up above, so FinishStep knows whether the body entered the step awake.
    awakeBeforeStep_ = body_->IsAwake();
}

void Rigidbody2D::FinishStep() {
    if (moving_) {
        moving_ = false;
        // The sweep velocity served this step only. The velocities from before it return, and what
        // the solver made of them during the sweep is dropped.
        body_->SetLinearVelocity(PhysicsDetail::ToB2(savedVelocity_));
        body_->SetAngularVelocity(savedAngularVelocity_);
        if (body_->GetType() == b2_dynamicBody) body_->SetGravityScale(savedGravityScale_);
    }
    // A body that fell asleep during the step still moved in it.
    if (body_->GetType() == b2_staticBody || (!awakeBeforeStep_ && !body_->IsAwake())) return;
    Transform* t = transform();
    b2Vec2 p = body_->GetPosition();
    // Physics is planar, so the transform keeps its own z.
    t->position(Vector3(p.x, p.y, t->position().z));
    t->rotation(Quaternion::EulerZ(body_->GetAngle() * Mathf::Rad2Deg));
    // Taken after both writes. Otherwise the next PrepareStep would take them for an outside move,
    // set the pose again and wake the body each step, so it could never stay asleep.
    seenVersion_ = t->worldVersion();
    // Colliders sharing the body's transform moved with it already.
    for (Collider2D* c : attached_)
        if (c->transform() == t) c->seenVersion_ = seenVersion_;
}

}  // namespace Engine
