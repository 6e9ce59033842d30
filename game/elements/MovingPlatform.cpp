/*
 * Moves a kinematic body along a polyline by computing its place from elapsed time instead of
 * adding up steps. TakeStart builds the corners and their total length, and FixedUpdate advances
 * the clock and asks PositionAt for the target. PositionAt finds which part of the cycle the time
 * falls in, Covered turns that into a distance with the ramps applied, and Along turns the
 * distance into a point. The release event restarts the clock, and the countdown event ends the
 * motion.
 */
#include "game/elements/MovingPlatform.h"

#include <cmath>
#include "engine/core/time/Time.h"
#include "framework/core/events/StaticBus.h"

ENGINE_REGISTER_TYPE(Game::MovingPlatform, "Game.MovingPlatform")

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using KilnFramework::Runtime::StaticBus;

void MovingPlatform::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
    if (_rigidbody) _rigidbody->bodyType(Engine::RigidbodyType2D::Kinematic);
    StaticBus<EventDrawComplete>::Subscribe({this, &MovingPlatform::StaticBus_DrawComplete});
    StaticBus<EventCountdownComplete>::Subscribe({this, &MovingPlatform::StaticBus_CountdownComplete});
}

void MovingPlatform::OnDestroy() {
    StaticBus<EventDrawComplete>::Unsubscribe({this, &MovingPlatform::StaticBus_DrawComplete});
    StaticBus<EventCountdownComplete>::Unsubscribe({this, &MovingPlatform::StaticBus_CountdownComplete});
}

void MovingPlatform::Start() {
    TakeStart();
    if (_rail) {
        std::vector<Vector3> points;
        for (Vector2 c : _corners) points.push_back({c.x, c.y, 0});
        _rail->useWorldSpace(true);
        _rail->SetPositions(points);
    }
}

void MovingPlatform::TakeStart() {
    Vector3 p = position();
    // Every offset counts from the start, not from the corner before it. From (2, 1), offsets (3,
    // 0) and (3, 2) give the corners (2, 1), (5, 1), (5, 3) and a length of 3 + 2 = 5.
    _corners.assign(1, {p.x, p.y});
    for (Vector2 offset : _path) _corners.push_back(_corners.front() + offset);
    if (_mode == Mode::Loop && _corners.size() > 2) _corners.push_back(_corners.front());
    _length = 0;
    for (size_t i = 1; i < _corners.size(); ++i) _length += Vector2::Distance(_corners[i - 1], _corners[i]);
}

// Uses up the distance piece by piece: 4 along pieces of 3 and 2 leaves 1, half way along the
// second. A distance past the end gives the last corner. The list must not be empty.
Vector2 MovingPlatform::Along(const std::vector<Vector2>& corners, float distance) {
    for (size_t i = 1; i < corners.size(); ++i) {
        float piece = Vector2::Distance(corners[i - 1], corners[i]);
        if (distance <= piece)
            return piece > 0 ? Vector2::Lerp(corners[i - 1], corners[i], distance / piece) : corners[i];
        distance -= piece;
    }
    return corners.back();
}

// With speed 2, ramp 1 and length 6 a run takes 6 / 2 + 1 = 4 seconds: each ramp covers 1 unit in
// 1 second, and the middle 4 units take 2. Each ramp thus costs half its duration over full speed.
float MovingPlatform::RunTime() const {
    if (!(_ramp > 0)) return _length / _speed;
    float accel = _speed / _ramp;
    // Too short a run to reach the speed: it speeds up half way and slows down the other half.
    if (_length < _speed * _ramp) return 2 * std::sqrt(_length / accel);
    return _length / _speed + _ramp;
}

// In that same run, 0.25 is covered after 0.5 s, 3 after 2 s and 5.75 after 3.5 s; the slowing
// part mirrors the rising one, measured back from the end. In a run too short for full speed,
// rising is half the run and no steady part remains.
float MovingPlatform::Covered(float t) const {
    if (!(_ramp > 0)) return t * _speed;
    float accel = _speed / _ramp;
    float run = RunTime();
    float rising = std::min(_ramp, run / 2);
    if (t < rising) return accel * t * t / 2;
    if (t > run - rising) return _length - accel * (run - t) * (run - t) / 2;
    return accel * rising * rising / 2 + accel * rising * (t - rising);
}

Vector2 MovingPlatform::PositionAt(float seconds) const {
    if (_corners.empty()) return Vector2(position().x, position().y);
    float t = seconds - _delay;
    float pause = _pause > 0 ? _pause : 0.0f;
    float run = RunTime();
    float cycle = _mode == Mode::Loop ? run + pause : 2 * (run + pause);
    // Also a path of no length, no speed or values no clock reaches: the platform stays.
    if (!(t > 0) || !(_length > 0) || !(_speed > 0) || !(cycle > 0) || !std::isfinite(cycle))
        return _corners.front();
    // With a run of 4 and a pause of 0.5, the PingPong cycle is 9 seconds. Phase 2 is on the way
    // out, 4.2 waits at the far end, and 6.5 becomes 2 seconds into the way back, at _length -
    // Covered(2).
    float phase = std::fmod(t, cycle);
    if (phase < run) return Along(_corners, Covered(phase));
    if (_mode == Mode::Loop) return _corners.front();  // waiting at the start
    phase -= run;
    if (phase < pause) return _corners.back();
    phase -= pause;
    if (phase < run) return Along(_corners, _length - Covered(phase));
    return _corners.front();
}

void MovingPlatform::FixedUpdate() {
    if (!_isRunning || !_rigidbody) return;
    // MovePosition lands in this step's world step: the platform stands at PositionAt(_time)
    // after it, carrying what rests on it by its sweep velocity.
    _time += Engine::Time::fixedDeltaTime();
    _rigidbody->MovePosition(PositionAt(_time));
}

void MovingPlatform::StaticBus_DrawComplete(const EventDrawComplete&) {
    // The corners are taken afresh because the platform may have been moved since Start; time 0
    // must match where it stands now.
    TakeStart();
    _time = 0;
    _isRunning = true;
}

void MovingPlatform::StaticBus_CountdownComplete(const EventCountdownComplete&) {
    _isRunning = false;
    // FixedUpdate stops setting targets, and clearing the velocity keeps the body from drifting
    // on.
    if (_rigidbody) _rigidbody->velocity({0, 0});
}

}  // namespace Game
