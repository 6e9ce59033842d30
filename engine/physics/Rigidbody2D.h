#pragma once
// A 2D rigid body. It holds the colliders of its object and of child objects that have no body
// of their own, and moves its object: before each physics step a transform moved by other code
// teleports the body there, and after the step the body's world position and z rotation are
// written back to the transform.
//
// Dynamic bodies feel gravity and forces and collide with every type. Kinematic bodies move by
// their velocity or MovePosition/MoveRotation only and collide with dynamic bodies only. Static
// bodies never move. Angles are degrees, angular velocity degrees per second.
//
// The Box2D body exists while the component is enabled on an active object in a scene; values
// set before that are kept and applied when it is created. Main thread.
#include <vector>
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/FieldTraits.h"
#include "engine/core/reflection/TypeRegistry.h"

class b2Body;

namespace Engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force: applied over the next step only (Δv = F·dt/m). Impulse: an immediate change of momentum.
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void bodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    Vector2 velocity() const;
    void velocity(Vector2 v);
    float angularVelocity() const;
    void angularVelocity(float degreesPerSecond);

    // The authored mass, used whatever the colliders' areas (clamped to at least 0.0001).
    float mass() const { return mass_; }
    void mass(float value);
    float inertia() const;
    float gravityScale() const { return gravityScale_; }
    void gravityScale(float value);
    // Drag below 0 acts as 0.
    float drag() const { return drag_; }
    void drag(float value);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    bool freezeRotation() const { return freezeRotation_; }
    void freezeRotation(bool value);
    // A body that is not simulated takes part in nothing: no motion, contacts or queries.
    bool simulated() const { return simulated_; }
    void simulated(bool value);

    // Centre of mass in the body's local frame; by default the colliders' centroid. Setting it
    // keeps it until ResetCenterOfMass.
    Vector2 centerOfMass() const;
    void centerOfMass(Vector2 local);
    void ResetCenterOfMass();
    Vector2 worldCenterOfMass() const;

    // The body's world pose. Setting it teleports the body at once.
    Vector2 position() const;
    void position(Vector2 world);
    float rotation() const;
    void rotation(float degrees);

    // Moves to the pose during the next step, sweeping through the world (contacts happen on the
    // way); the last call before the step wins.
    void MovePosition(Vector2 world);
    void MoveRotation(float degrees);

    // No effect on kinematic and static bodies.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    bool usesFrameHooks() const override { return false; }
    bool allowMultiple() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody2D>& t) {
        t.Field("bodyType", &Rigidbody2D::bodyType_)
            .Field("mass", &Rigidbody2D::mass_)
            .Field("gravityScale", &Rigidbody2D::gravityScale_)
            .Field("drag", &Rigidbody2D::drag_)
            .Field("angularDrag", &Rigidbody2D::angularDrag_)
            .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
            .Field("simulated", &Rigidbody2D::simulated_);
    }

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    // Sets Box2D's mass data from the authored mass, the colliders and the centre of mass.
    void ApplyMass();
    void CreateBody();
    void DestroyBody();
    // Step stages: follow a moved transform and start pending sweeps; then undo the sweeps and
    // write the pose back.
    void PrepareStep(float dt);
    void FinishStep();

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> attached_;  // colliders whose fixtures live on body_

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    bool customCenter_ = false;
    Vector2 centerOfMass_;
    // Motion kept while there is no Box2D body.
    Vector2 velocity_;
    float angularVelocity_ = 0;

    // Step bookkeeping (PhysicsWorld).
    int worldSlot_ = -1;
    uint64_t seenVersion_ = 0;
    bool awakeBeforeStep_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool moving_ = false;  // a sweep is under way in this step
    Vector2 movePosition_;
    float moveRotation_ = 0;  // degrees
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0;
    float savedGravityScale_ = 1;
    // The body angle FinishStep last gave the transform. While the transform and its parents stay
    // as that step left them, the same angle would give the same rotation to the last bit, so a
    // body whose angle stays (a frozen rotation) leaves the rotation alone.
    float writtenAngle_ = 0;
    bool angleWritten_ = false;
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::RigidbodyType2D, {Engine::RigidbodyType2D::Dynamic, "Dynamic"},
                  {Engine::RigidbodyType2D::Kinematic, "Kinematic"},
                  {Engine::RigidbodyType2D::Static, "Static"})
ENGINE_ENUM_NAMES(Engine::ForceMode2D, {Engine::ForceMode2D::Force, "Force"},
                  {Engine::ForceMode2D::Impulse, "Impulse"})
