#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>
#include <cmath>
#include <utility>
#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

ENGINE_REGISTER_TYPE(Engine::HingeJoint2D, "Engine.HingeJoint2D")

namespace Engine {

using namespace PhysicsDetail;

// The enabled hinges, and Box2D's word that a body took a joint with it.
class HingeJointRegistry : public b2DestructionListener {
public:
    static HingeJointRegistry& Get() {
        static HingeJointRegistry r;
        return r;
    }
    void Add(HingeJoint2D* h) {
        if (h->registrySlot_ >= 0) return;
        h->registrySlot_ = static_cast<int>(live_.size());
        live_.push_back(h);
    }
    void Remove(HingeJoint2D* h) {
        int slot = h->registrySlot_;
        if (slot < 0) return;
        live_[static_cast<size_t>(slot)] = live_.back();
        live_[static_cast<size_t>(slot)]->registrySlot_ = slot;
        live_.pop_back();
        h->registrySlot_ = -1;
    }
    void ForgetAll() {
        for (HingeJoint2D* h : live_) {
            h->joint_ = nullptr;
            h->worldAnchor_ = nullptr;
        }
    }
    void SayGoodbye(b2Joint* joint) override {
        if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) h->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    std::vector<HingeJoint2D*> live_;
};

namespace {
// The Box2D body of a Rigidbody2D, found by the body's user data: joints are made rarely (a
// level's few bodies are searched at each step only while a connected body is missing), and
// the body itself does not hand its Box2D body out.
b2Body* BodyOf(b2World& world, const Rigidbody2D* rb) {
    if (!rb) return nullptr;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) return b;
    return nullptr;
}

// Limits, motor values and anchors reach Box2D only when finite and in range: it stops the
// process on a not-a-number limit.
float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
bool Reasonable(Vector2 p) {
    constexpr float kMaxExtent = 1e6f;
    return std::fabs(p.x) <= kMaxExtent && std::fabs(p.y) <= kMaxExtent;
}

// The nearest Rigidbody2D of the object or its ancestors that has a Box2D body.
std::pair<Rigidbody2D*, b2Body*> OwnBody(b2World& world, SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>())
            if (b2Body* b = BodyOf(world, rb)) return {rb, b};
    return {nullptr, nullptr};
}
}  // namespace

// Joined at the first physics step rather than here: an object placed right after its
// creation would otherwise be held where it was made.
void HingeJoint2D::OnEnable() {
    HingeJointRegistry::Get().Add(this);
}

void HingeJoint2D::OnDisable() {
    Release();
    HingeJointRegistry::Get().Remove(this);
}

void HingeJoint2D::ForgetWorld() {
    HingeJointRegistry::Get().ForgetAll();
}

void HingeJoint2D::FixedUpdate() {
    if (!joint_) TryJoin();
}

bool HingeJoint2D::TryJoin() {
    if (joint_) return true;
    b2World& world = PhysicsWorld::World();
    if (world.IsLocked()) return false;
    auto [own, ownBody] = OwnBody(world, sceneObject());
    if (!ownBody) return false;
    Rigidbody2D* other = connectedBody_.get();
    if (other == own) {
        Debug::LogWarning("HingeJoint2D '" + name() +
                          "': connected to its own body; held to the world instead");
        other = nullptr;
    }
    b2Body* otherBody = nullptr;
    if (other) {
        otherBody = BodyOf(world, other);
        if (!otherBody) return false;  // the connected body is not in the world yet
    } else if (!worldAnchor_) {
        b2BodyDef def;  // static, at the origin: its frame is the world's
        worldAnchor_ = world.CreateBody(&def);
    }
    if (!Reasonable(anchor_) || (!autoConfigureConnectedAnchor_ && !Reasonable(connectedAnchor_))) {
        Debug::LogWarning("HingeJoint2D '" + name() + "': an anchor lies beyond a million metres; no hinge");
        return false;
    }
    b2Body* a = otherBody ? otherBody : worldAnchor_;
    // Poses from the transforms: a body placed since the last step reaches Box2D only in the
    // coming one.
    b2Transform ownPose = WorldPose(*own->transform());
    b2Transform otherPose = other ? WorldPose(*other->transform()) : a->GetTransform();
    if (autoConfigureConnectedAnchor_ && !configured_)
        connectedAnchor_ = FromB2(b2MulT(otherPose, b2Mul(ownPose, ToB2(anchor_))));
    configured_ = true;  // made again later (a body came back), the hinge keeps its first anchor
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = ownBody;
    def.localAnchorA = ToB2(connectedAnchor_);
    def.localAnchorB = ToB2(anchor_);
    def.referenceAngle = ownPose.q.GetAngle() - otherPose.q.GetAngle();
    def.collideConnected = enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    world.SetDestructionListener(&HingeJointRegistry::Get());
    joint_ = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
    ApplyLimitsAndMotor();
    return true;
}

void HingeJoint2D::Release() {
    // Both live in the existing world: ForgetWorld clears them before a world goes.
    if (b2World* world = PhysicsWorld::Existing()) {
        if (joint_) world->DestroyJoint(joint_);
        if (worldAnchor_) world->DestroyBody(worldAnchor_);
    }
    joint_ = nullptr;
    worldAnchor_ = nullptr;
}

void HingeJoint2D::ApplyLimitsAndMotor() {
    if (!joint_) return;
    float lower = Finite(lowerAngle_), upper = Finite(upperAngle_);
    if (lower > upper) std::swap(lower, upper);
    joint_->SetLimits(lower * Mathf::Deg2Rad, upper * Mathf::Deg2Rad);
    joint_->EnableLimit(useLimits_);
    joint_->SetMotorSpeed(Finite(motorSpeed_) * Mathf::Deg2Rad);
    joint_->SetMaxMotorTorque(Finite(maxMotorTorque_) > 0 ? maxMotorTorque_ : 0.0f);
    joint_->EnableMotor(useMotor_);
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::useLimits(bool value) {
    useLimits_ = value;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    if (lowerDegrees > upperDegrees) std::swap(lowerDegrees, upperDegrees);
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::useMotor(bool value) {
    useMotor_ = value;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::motorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::maxMotorTorque(float value) {
    maxMotorTorque_ = value;
    ApplyLimitsAndMotor();
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? joint_->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return joint_ ? joint_->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

}  // namespace Engine
