/*
 * Owns the Box2D world and the dense lists of bodies and colliders that take part in it, all held
 * in one State. Components enter and leave through Add and Remove, and each keeps its own list
 * index in worldSlot_. Step pulls transforms in, advances the world, writes poses back and then
 * delivers the recorded contacts. Reset detaches the listed components before it frees the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {
struct State {
    std::unique_ptr<b2World> world;
    ContactRecorder recorder;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
};
State& S() {
    static State s;
    return s;
}

// The value itself is not used: its initializer registers the step and the shutdown hook during
// static initialization.
const bool registered = [] {
    Runtime::AddSystem(Phase::Physics, 0, [] { PhysicsWorld::Step(); });
    Runtime::AddShutdownHook([] { PhysicsWorld::Reset(); });
    return true;
}();
}  // namespace

b2World& PhysicsWorld::World() {
    State& s = S();
    if (!s.world) {
        s.world = std::make_unique<b2World>(PhysicsDetail::ToB2(Physics2D::gravity()));
        s.world->SetContactFilter(&s.recorder);
        s.world->SetContactListener(&s.recorder);
    }
    return *s.world;
}

b2World* PhysicsWorld::Existing() {
    return S().world.get();
}

template <class T>
void PhysicsWorld::AddTo(std::vector<T*>& list, T* item) {
    // A slot of 0 or more means already listed, so a second Add changes nothing.
    if (item->worldSlot_ >= 0) return;
    item->worldSlot_ = static_cast<int>(list.size());
    list.push_back(item);
}

// Swap-remove: slots stay dense and removal is constant time.
template <class T>
void PhysicsWorld::RemoveFrom(std::vector<T*>& list, T* item) {
    int slot = item->worldSlot_;
    if (slot < 0) return;
    // Removing A from [A, B, C] gives [C, B] with C's slot set to 0. An item that is already last
    // overwrites itself, which is why its own slot becomes -1 only at the end.
    list[static_cast<size_t>(slot)] = list.back();
    list[static_cast<size_t>(slot)]->worldSlot_ = slot;
    list.pop_back();
    item->worldSlot_ = -1;
}

void PhysicsWorld::Add(Rigidbody2D* body) {
    AddTo(S().bodies, body);
}
void PhysicsWorld::Remove(Rigidbody2D* body) {
    RemoveFrom(S().bodies, body);
}
void PhysicsWorld::Add(Collider2D* collider) {
    AddTo(S().colliders, collider);
}
void PhysicsWorld::Remove(Collider2D* collider) {
    RemoveFrom(S().colliders, collider);
}
size_t PhysicsWorld::bodyCount() {
    return S().bodies.size();
}

void PhysicsWorld::SyncIn(float dt) {
    State& s = S();
    // Colliders first: one may have joined or left a body, which the body pass must see.
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        Collider2D* c = s.colliders[i];
        if (c->transform()->worldVersion() != c->seenVersion_) c->Refresh();
    }
    for (Rigidbody2D* rb : s.bodies) rb->PrepareStep(dt);
}

void PhysicsWorld::SyncOut() {
    for (Rigidbody2D* rb : S().bodies) rb->FinishStep();
}

void PhysicsWorld::Step() {
    State& s = S();
    if (!s.world) return;
    float dt = Time::fixedDeltaTime();
    SyncIn(dt);
    s.recorder.Clear();
    s.world->Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    SyncOut();
    // Hooks run after SyncOut, so they find the transforms already at this step's poses.
    s.recorder.Deliver();
    s.recorder.Clear();
}

void PhysicsWorld::Reset() {
    State& s = S();
    HingeJoint2D::ForgetWorld();
    // Freeing the world frees its bodies and fixtures, so pointers to them are cleared first; with
    // body_ null, a later DestroyBody returns at once.
    for (Rigidbody2D* rb : s.bodies) {
        rb->body_ = nullptr;
        rb->attached_.clear();
        rb->worldSlot_ = -1;
    }
    for (Collider2D* c : s.colliders) {
        c->fixtures_.clear();
        c->staticBody_ = nullptr;
        c->body_ = nullptr;
        c->inWorld_ = false;
        c->worldSlot_ = -1;
    }
    s.bodies.clear();
    s.colliders.clear();
    s.recorder.Clear();
    s.world.reset();
    // With the world gone this only sets the stored gravity, which World hands to the next one it
    // creates.
    Physics2D::gravity(Physics2D::defaultGravity());
}

}  // namespace Engine
