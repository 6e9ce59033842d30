#pragma once
// Helpers for the physics tests: objects with bodies and colliders, and a component that
// records the contact and trigger hooks it receives.
#include <string>
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace PhysicsTests {

struct ContactLog : Engine::Component {
    struct Entry {
        std::string other;
        Engine::Vector2 point;
        Engine::Vector2 normal;
        Engine::Vector2 relativeVelocity;
        int points = 0;
    };
    std::vector<Entry> collisions;
    std::vector<std::string> triggers;
    void OnCollisionEnter2D(const Engine::Collision2D& c) override {
        collisions.push_back({c.sceneObject()->name(), c.GetContact(0).point, c.GetContact(0).normal,
                              c.relativeVelocity(), c.contactCount()});
    }
    void OnTriggerEnter2D(Engine::Collider2D& other) override {
        triggers.push_back(other.sceneObject()->name());
    }
};

class PhysicsFixture : public TestSupport::EngineFixture {
protected:
    // The first frame starts the clock and runs no fixed step; run it so every later frame of
    // fixedDeltaTime runs exactly one.
    void SetUp() override {
        EngineFixture::SetUp();
        Step(1);
    }
    // An object at `position` with a box of `size`; a body of `type` unless `withBody` is false.
    Engine::SceneObject* Box(const std::string& name, Engine::Vector2 position, Engine::Vector2 size = {1, 1},
                             bool withBody = true,
                             Engine::RigidbodyType2D type = Engine::RigidbodyType2D::Dynamic) {
        auto* o = Engine::SceneObject::Create(name);
        o->transform()->localPosition({position.x, position.y, 0});
        if (withBody) o->AddComponent<Engine::Rigidbody2D>()->bodyType(type);
        o->AddComponent<Engine::BoxCollider2D>()->size(size);
        return o;
    }
    static Engine::Rigidbody2D* Body(Engine::SceneObject* o) {
        return o->GetComponent<Engine::Rigidbody2D>();
    }
    static ContactLog* Log(Engine::SceneObject* o) { return o->AddComponent<ContactLog>(); }
    // One fixed step per frame.
    void Steps(int n) { Step(n, Engine::Time::fixedDeltaTime()); }
};

}  // namespace PhysicsTests
