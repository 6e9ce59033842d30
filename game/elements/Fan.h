#pragma once
// A fan: once the line is released it blows a stream of air from its object's position along the
// object's up axis, `_length` long and `_width` wide (the housing sits below that point). Each
// physics step every dynamic body on a layer of `_layers` whose centre of mass lies in the stream
// is pushed like a body in moving air: its velocity along the stream is drawn toward
// `_windSpeed` at the rate `_grip` per second (nothing slows what already moves faster), the grip
// fading linearly to `_farShare` of itself at the far end. Mass does not matter: the push is an
// acceleration. A dog in an upward stream rises until the faded grip just carries it and bobs
// about there. The fans blow right before the world step, after every physics-step hook, so a
// bee has set its own velocity for the step when it is pushed: each step takes the share
// grip × step length of the gap between its speed along the stream and the wind's, which carries
// a bee crossing the stream downwind and holds back one flying against a strong enough wind.
//
// A body with a solid of `_shadowLayers` (ground, the drawn line, a crate) between it and the
// mouth, measured straight along the stream, is in that solid's lee and is not pushed: the line
// can shield what lies behind it, and is itself blown like any body. `_rotor`, when set, turns at
// `_rotorSpeed` degrees per second while the fan runs. Development builds draw the stream's
// outline and each push as an arrow. Main thread.
#include <vector>
#include "engine/core/objects/Layers.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/core/singletons/CachedComponent.h"
#include "game/events/GameEvents.h"

namespace Game {

class Fan : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    bool isRunning() const { return _isRunning; }
    // Whether a point lies in the stream, and the grip there (0 outside).
    float GripAt(Engine::Vector2 point) const;

    static void Reflect(Engine::TypeBuilder<Fan>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_length", &Fan::_length)
            .Field("_width", &Fan::_width)
            .Field("_windSpeed", &Fan::_windSpeed)
            .Field("_grip", &Fan::_grip)
            .Field("_farShare", &Fan::_farShare)
            .Field("_layers", &Fan::_layers)
            .Field("_shadowLayers", &Fan::_shadowLayers)
            .Field("_rotor", &Fan::_rotor)
            .Field("_rotorSpeed", &Fan::_rotorSpeed);
    }

private:
    friend class FanSystem;
    void StaticBus_DrawComplete(const EventDrawComplete& e);
    // One step's push on what is in the stream.
    void Blow();
    bool InLee(Engine::Rigidbody2D& body, Engine::Vector2 centre) const;
    // Development builds: the stream's outline.
    void DrawStream(Engine::Vector2 centre, Engine::Vector2 up) const;

    float _length = 3;
    float _width = 1;
    float _windSpeed = 6;
    float _grip = 15;
    float _farShare = 0.3f;
    Engine::LayerMask _layers = Engine::LayerMask::Everything();
    Engine::LayerMask _shadowLayers;
    Engine::Ref<Engine::Transform> _rotor;
    float _rotorSpeed = 720;

    bool _isRunning = false;
    std::vector<Engine::Rigidbody2D*> _inStream;  // reused every step
    int _slot = -1;                               // in the list of enabled fans
};

}  // namespace Game
