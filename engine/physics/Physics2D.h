#pragma once
// World settings and queries of the 2D physics. Queries see the world as of the last step or
// SyncTransforms; triggers are hit like solid colliders unless the mask excludes their layer.
// Main thread.
#include <limits>
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Layers.h"
#include "engine/core/objects/Object.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The first collider along a ray; false when nothing was hit (or the collider is gone).
class RaycastHit2D {
public:
    RaycastHit2D() = default;
    RaycastHit2D(Collider2D* collider, Vector2 point, Vector2 normal, float distance, float fraction);

    Collider2D* collider() const { return collider_.get(); }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    Vector2 point() const { return point_; }
    Vector2 normal() const { return normal_; }
    float distance() const { return distance_; }
    float fraction() const { return fraction_; }
    explicit operator bool() const { return collider() != nullptr; }

private:
    Ref<Collider2D> collider_;
    Vector2 point_;
    Vector2 normal_;
    float distance_ = 0;
    float fraction_ = 0;
};

class Physics2D {
public:
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;
    static constexpr Vector2 defaultGravity() { return {0, -9.81f}; }

    static Vector2 gravity();
    static void gravity(Vector2 value);

    // The first collider on the segment origin + direction·[0, distance] whose layer is in the
    // mask. A collider containing the origin is hit at distance 0 with the normal against the
    // direction. A zero direction tests the origin only.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                LayerMask mask = LayerMask::Everything());
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, LayerMask mask = LayerMask::Everything());
    // A collider containing the point (edges contain nothing), or null.
    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::Everything());

    // Brings transform changes made since the last step into the world now.
    static void SyncTransforms();
};

}  // namespace Engine
