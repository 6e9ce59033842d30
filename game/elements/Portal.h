#pragma once
// One end of a pair of portals. A dynamic body on a layer of `_layers` whose collider enters this
// portal's mouth (a trigger collider on its object) comes out of `_exit`, the other end: placed
// `_exitDistance` out from it along its up axis (its facing), with its speed kept and its motion
// and pose turned by the angle between the two facings plus a half turn, so that what falls into
// a portal facing up leaves one facing right moving right. It leaves at no less than
// `_minExitSpeed` along the exit's facing. A body that passed is not sent again by either end for
// `_cooldown` seconds of game time, so it cannot bounce between the two.
//
// By default dogs, props and bees pass (a bee keeps chasing its dog from the far side); the drawn
// line does not, and it may be drawn across a mouth. A portal without an exit does nothing.
// Main thread.
#include <vector>
#include "engine/core/objects/Layers.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/core/singletons/CachedComponent.h"

namespace Game {

class Portal : public KilnFramework::Runtime::CachedComponent {
public:
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    bool usesFrameHooks() const override { return false; }

    Portal* exit() const { return _exit.get(); }
    int sent() const { return _sent; }
    // Sends the body through to the exit, unless it passed within the cooldown; answers whether
    // it did.
    bool Send(Engine::Rigidbody2D& body);

    static void Reflect(Engine::TypeBuilder<Portal>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_exit", &Portal::_exit)
            .Field("_layers", &Portal::_layers)
            .Field("_exitDistance", &Portal::_exitDistance)
            .Field("_minExitSpeed", &Portal::_minExitSpeed)
            .Field("_cooldown", &Portal::_cooldown);
    }

private:
    struct Passage {
        Engine::Ref<Engine::Rigidbody2D> body;
        float until = 0;
    };
    // Whether the body passed either end within the cooldown; forgets passages that are over.
    bool RecentlyPassed(const Engine::Rigidbody2D& body);
    void Remember(Engine::Rigidbody2D& body, float until);

    Engine::Ref<Portal> _exit;
    Engine::LayerMask _layers = Engine::LayerMask::Everything();
    float _exitDistance = 0.8f;
    float _minExitSpeed = 1;
    float _cooldown = 0.3f;

    std::vector<Passage> _passages;
    int _sent = 0;
};

}  // namespace Game
