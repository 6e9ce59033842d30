#include "engine/physics/AreaQuery.h"

#include <box2d/box2d.h>
#include <cmath>
#include "engine/core/math/Mathf.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

void AreaQuery::BodiesInBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                            std::vector<Rigidbody2D*>& out) {
    out.clear();
    b2World* world = PhysicsWorld::Existing();
    if (!world || !(size.x > 0) || !(size.y > 0)) return;
    b2Rot turn(angleDegrees * Mathf::Deg2Rad);
    b2Vec2 c(center.x, center.y);
    float hx = size.x / 2, hy = size.y / 2;
    // Every body, not a bounds query of the fixtures: a body's centre may lie where none of its
    // shapes are (the middle of an arch), and a level holds few bodies.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        if (!rb || !b->IsEnabled() || !mask.Contains(rb->sceneObject()->layer())) continue;
        b2Vec2 local = b2MulT(turn, b->GetWorldCenter() - c);
        if (std::fabs(local.x) <= hx && std::fabs(local.y) <= hy) out.push_back(rb);
    }
}

}  // namespace Engine
