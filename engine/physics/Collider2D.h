#pragma once
// Base of the 2D colliders. While enabled on an active object in a scene a collider has Box2D
// fixtures: on the nearest enabled Rigidbody2D of its object or its ancestors, or else on a
// static body of its own that follows its transform. The shape is placed by the collider's
// transform relative to the body and scaled by its lossy scale; changing a shape value rebuilds
// the fixtures at once. A collider's layer is its object's layer. Main thread.
#include <box2d/box2d.h>
#include <vector>
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    Vector2 offset() const { return offset_; }
    void offset(Vector2 value);
    float friction() const { return friction_; }
    void friction(float value);
    float bounciness() const { return bounciness_; }
    void bounciness(float value);

    // The body holding this collider's fixtures; null for a static collider or no shape.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    // Whether the collider currently has a shape in the world.
    bool hasShape() const { return !fixtures_.empty(); }
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }
    bool OverlapPoint(Vector2 worldPoint) const;

    bool usesFrameHooks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider2D>& t) {
        t.Field("isTrigger", &Collider2D::isTrigger_)
            .Field("offset", &Collider2D::offset_)
            .Field("friction", &Collider2D::friction_)
            .Field("bounciness", &Collider2D::bounciness_);
    }

protected:
    // Maps points of the collider's local space (offset applied by the caller) into body space.
    struct ShapeFrame {
        b2Transform pose;  // collider relative to the body
        Vector2 scale;
        b2Vec2 Map(Vector2 p) const { return b2Mul(pose, b2Vec2(p.x * scale.x, p.y * scale.y)); }
    };
    // Adds the collider's shapes with AddFixture; nothing when the shape is degenerate.
    virtual void CreateShapes(const ShapeFrame& frame) = 0;
    // Box2D's geometry (areas, centroids, inertia, contact points) overflows for shapes of
    // astronomical size or placed astronomically far, and it stops the process on what comes out;
    // no level reaches this far (in metres: shapes in body space, bodies in world space).
    static constexpr float kMaxExtent = 1e6f;
    // Whether the point lies within kMaxExtent on both axes (not-a-number does not).
    static bool Within(const b2Vec2& point);
    // Whether the points (and a radius round them) lie within kMaxExtent; a shape beyond it is
    // left out, with a warning naming the collider.
    bool WithinExtent(const b2Vec2* points, size_t count, float radius = 0);
    void AddFixture(const b2Shape& shape);
    // Shape values changed: rebuild the fixtures if the collider is in the world.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Rigidbody2D* FindBody() const;
    // Destroys the fixtures (and the own static body) and rebuilds them where they belong now.
    void Rebuild();
    void Release();
    // The world frame of the collider moved: follow it, rebuilding when the body or the relative
    // placement changed.
    void Refresh();
    ShapeFrame ComputeFrame(Rigidbody2D* rb) const;

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    bool inWorld_ = false;  // between OnEnable and OnDisable
    Rigidbody2D* body_ = nullptr;
    b2Body* staticBody_ = nullptr;
    b2Body* target_ = nullptr;  // body receiving fixtures during CreateShapes
    std::vector<b2Fixture*> fixtures_;
    ShapeFrame builtFrame_{};
    int worldSlot_ = -1;
    uint64_t seenVersion_ = 0;
};

}  // namespace Engine
