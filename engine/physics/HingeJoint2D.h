#pragma once
// A hinge (Box2D revolute joint): holds the point `anchor` of this object's body (in the body's
// frame) on the point `connectedAnchor` of `connectedBody` (in that body's frame) or, without a
// connected body, on a fixed point of the world (`connectedAnchor` in world units), and leaves
// the turn about it free. With `autoConfigureConnectedAnchor` the connected anchor is put where
// the anchor is when the hinge is first made. The hinge's angle is this body's turn relative to the
// connected side since the hinge was made: `useLimits` keeps it within [lowerAngle, upperAngle]
// degrees, `useMotor` drives it at `motorSpeed` degrees per second (counter-clockwise positive)
// with at most `maxMotorTorque`. The two bodies do not collide with each other unless
// `enableCollision`.
//
// The Box2D joint exists while the component is enabled on an active object and both bodies
// exist: it is made at the first physics step after that becomes true (so an object placed
// right after its creation is hinged where it was placed, and a hinge whose world was reset is
// made again in the new one), and it goes
// when the component is disabled or when either body goes (Box2D's destruction listener tells
// the hinge). Anchors and the connected body take effect when the joint is next made; limits and
// motor at once. Nothing allocates while the joint lasts. Main thread.
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

class b2Body;
class b2RevoluteJoint;

namespace Engine {

class Rigidbody2D;

class HingeJoint2D : public Component {
public:
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void connectedBody(Rigidbody2D* body) { connectedBody_ = body; }
    Vector2 anchor() const { return anchor_; }
    void anchor(Vector2 local) { anchor_ = local; }
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void connectedAnchor(Vector2 value) { connectedAnchor_ = value; }
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void autoConfigureConnectedAnchor(bool value) { autoConfigureConnectedAnchor_ = value; }

    bool useLimits() const { return useLimits_; }
    void useLimits(bool value);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    // Degrees; a lower bound above the upper one is swapped with it.
    void SetLimits(float lowerDegrees, float upperDegrees);

    bool useMotor() const { return useMotor_; }
    void useMotor(bool value);
    float motorSpeed() const { return motorSpeed_; }
    void motorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void maxMotorTorque(float value);

    // Whether the Box2D joint exists now.
    bool isJoined() const { return joint_ != nullptr; }
    // The hinge's angle in degrees and its speed in degrees per second; 0 while not joined.
    float jointAngle() const;
    float jointSpeed() const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    bool usesFrameHooks() const override { return true; }

    static void Reflect(TypeBuilder<HingeJoint2D>& t) {
        t.Field("connectedBody", &HingeJoint2D::connectedBody_)
            .Field("anchor", &HingeJoint2D::anchor_)
            .Field("connectedAnchor", &HingeJoint2D::connectedAnchor_)
            .Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor_)
            .Field("enableCollision", &HingeJoint2D::enableCollision_)
            .Field("useLimits", &HingeJoint2D::useLimits_)
            .Field("lowerAngle", &HingeJoint2D::lowerAngle_)
            .Field("upperAngle", &HingeJoint2D::upperAngle_)
            .Field("useMotor", &HingeJoint2D::useMotor_)
            .Field("motorSpeed", &HingeJoint2D::motorSpeed_)
            .Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque_);
    }

private:
    friend class HingeJointRegistry;
    friend class PhysicsWorld;
    // The world is being dropped with the joints and anchor bodies in it: every hinge forgets its
    // own, to make them again in the next world.
    static void ForgetWorld();

    // Makes the joint when both bodies exist; answers whether it exists afterwards.
    bool TryJoin();
    // Destroys the joint and the world anchor body.
    void Release();
    void ApplyLimitsAndMotor();

    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;

    b2RevoluteJoint* joint_ = nullptr;
    bool configured_ = false;        // the connected anchor was set up by a first joint
    b2Body* worldAnchor_ = nullptr;  // the static body a hinge without a connected body holds on to
    int registrySlot_ = -1;
};

}  // namespace Engine
