#pragma once
// A platform that travels along a path once the line is released. From where it stands at the
// release it runs through the `_path` points (offsets from that start, world units) at `_speed`
// units per second, after an optional `_delay`, waiting `_pause` seconds at each end, taking
// `_ramp` seconds to speed up from rest and as long to slow down into each end; PingPong
// runs back along the path, Loop returns straight to the start and goes round again. Its body is
// kinematic, so it carries what rests on it (dogs, the line, props), shoves what is in its way
// and is moved by nothing; bees and the drawn line see it as any solid obstacle. The position is
// a function of the time since the release, so a play repeats exactly. The end of the countdown
// stops it where it is. `_rail`, when set, is a line drawn along the path in world space.
// Expects a Rigidbody2D on its object; without one it stays put. Main thread.
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/components/LineRenderer.h"
#include "framework/core/singletons/CachedComponent.h"
#include "game/events/GameEvents.h"

namespace Game {

class MovingPlatform : public KilnFramework::Runtime::CachedComponent {
public:
    enum class Mode : int32_t { PingPong = 0, Loop = 1 };

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Where the platform stands `seconds` after it started (its start before the release).
    Engine::Vector2 PositionAt(float seconds) const;
    bool isRunning() const { return _isRunning; }

    static void Reflect(Engine::TypeBuilder<MovingPlatform>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_path", &MovingPlatform::_path)
            .Field("_speed", &MovingPlatform::_speed)
            .Field("_pause", &MovingPlatform::_pause)
            .Field("_ramp", &MovingPlatform::_ramp)
            .Field("_delay", &MovingPlatform::_delay)
            .Field("_mode", &MovingPlatform::_mode)
            .Field("_rail", &MovingPlatform::_rail);
    }

private:
    void StaticBus_DrawComplete(const EventDrawComplete& e);
    void StaticBus_CountdownComplete(const EventCountdownComplete& e);
    // The corners of the path in world space from where the platform stands, the start first
    // (Loop closes it back to the start), and their length.
    void TakeStart();
    // How long one run along the corners takes, and how far along it the platform is `t` seconds
    // into it (speeding up and slowing down over `_ramp`).
    float RunTime() const;
    float Covered(float t) const;
    // The point `distance` along the polyline of corners.
    static Engine::Vector2 Along(const std::vector<Engine::Vector2>& corners, float distance);

    std::vector<Engine::Vector2> _path;
    float _speed = 1;
    float _pause = 0.5f;
    float _ramp = 0;
    float _delay = 0;
    Mode _mode = Mode::PingPong;
    Engine::Ref<Engine::LineRenderer> _rail;

    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
    std::vector<Engine::Vector2> _corners;  // taken again at the release
    float _length = 0;                      // of one run along the corners
    float _time = 0;                        // since the release
    bool _isRunning = false;
};

}  // namespace Game

ENGINE_ENUM_NAMES(Game::MovingPlatform::Mode, {Game::MovingPlatform::Mode::PingPong, "PingPong"},
                  {Game::MovingPlatform::Mode::Loop, "Loop"})
