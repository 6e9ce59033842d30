#pragma once
// The Box2D world behind the physics components (internal to the physics layer). It is created
// on first use and torn down by the runtime's shutdown hook, which also detaches every component
// from it. One fixed step, run at Phase::Physics:
//   1. transforms moved by other code reach their bodies and static colliders; pending
//      MovePosition/MoveRotation become sweep velocities;
//   2. b2World::Step with the fixed step length (8 velocity, 3 position iterations);
//   3. sweeps are undone, moving bodies write their pose back to their transforms;
//   4. contacts and triggers that began during the step are delivered.
// No engine code runs inside b2World::Step (the contact listener only records), so components
// may be destroyed freely from any hook. The steady state allocates nothing: the lists and the
// contact buffer keep their capacity.
#include <box2d/box2d.h>
#include <vector>

namespace Engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
public:
    static b2World& World();
    static b2World* Existing();

    static void Add(Rigidbody2D* body);
    static void Remove(Rigidbody2D* body);
    static void Add(Collider2D* collider);
    static void Remove(Collider2D* collider);

    // The whole fixed step (the registered system).
    static void Step();
    // Stage 1 alone (also Physics2D::SyncTransforms); dt sizes the sweeps, 0 syncs poses only.
    static void SyncIn(float dt);
    // Drops the world and detaches every component; gravity returns to its default.
    static void Reset();

    static size_t bodyCount();

private:
    static void SyncOut();
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item);
};

}  // namespace Engine
