#pragma once
// A pile of dynamic circles above an edge floor, built through the engine; shared by the
// physics tests and the physics benchmark so both measure the same scene.
#include <cmath>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace TestSupport {

struct BodyPileLayout {
    int count = 200;
    int perRow = 20;
    float radius = 0.25f;
    float spacing = 0.6f;
    float floorY = 0;
    float floorHalfWidth = 10;
    float firstRowY = 0.5f;
    // Position of circle i: rows from the floor up, odd rows shifted so the pile settles.
    float X(int i) const {
        int row = i / perRow, col = i % perRow;
        return (col - perRow / 2) * spacing + (row % 2 ? spacing * 0.5f : 0);
    }
    float Y(int i) const { return firstRowY + (i / perRow) * spacing; }
};

inline void BuildBodyPile(const BodyPileLayout& layout = {}) {
    auto* floor = Engine::SceneObject::Create("Floor");
    floor->transform()->localPosition({0, layout.floorY, 0});
    floor->AddComponent<Engine::EdgeCollider2D>()->SetPoints(
        {{-layout.floorHalfWidth, 0}, {layout.floorHalfWidth, 0}});
    for (int i = 0; i < layout.count; ++i) {
        auto* ball = Engine::SceneObject::Create("Ball");
        ball->transform()->localPosition({layout.X(i), layout.Y(i), 0});
        ball->AddComponent<Engine::Rigidbody2D>();
        ball->AddComponent<Engine::CircleCollider2D>()->radius(layout.radius);
    }
}

}  // namespace TestSupport
