#include "game/draw/DrawLine.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "framework/core/extensions/ListExtensions.h"

ENGINE_REGISTER_TYPE(Game::DrawLine, "Game.DrawLine")

namespace Game {

void DrawLine::Awake() {
    _edgeCollider = GetComponentInChildren<Engine::EdgeCollider2D>(true);
    _rigidbody = GetComponentInChildren<Engine::Rigidbody2D>(true);
}

void DrawLine::Start() {
    SetLineErrorEnabled(false);
    // The collider stays off while the line is drawn; ActiveLinePhysics turns it on.
    if (_edgeCollider) _edgeCollider->enabled(false);
}

void DrawLine::AddPoint(Engine::Vector3 position) {
    _positions.push_back(position);
    if (!_lineMain) return;
    // The count grows first to make room for the new point. Rewriting the whole list also puts
    // back a tip that SetLastPoint had moved.
    _lineMain->positionCount(static_cast<int>(_positions.size()));
    _lineMain->SetPositions(_positions);
}

// Moves the drawn tip only. _positions keeps the stored point, so the collider and the centre of
// mass ignore these preview moves.
void DrawLine::SetLastPoint(Engine::Vector3 position) {
    if (!_lineMain || _lineMain->positionCount() == 0) return;
    _lineMain->SetPosition(_lineMain->positionCount() - 1, position);
}

void DrawLine::DrawError(Engine::Vector3 start, Engine::Vector3 end) {
    if (!_lineError) return;
    _lineError->positionCount(2);
    _lineError->SetPosition(0, start);
    _lineError->SetPosition(1, end);
    SetLineErrorEnabled(true);
}

void DrawLine::SetLineErrorEnabled(bool enabled) {
    if (_lineError) _lineError->sceneObject()->SetActive(enabled);
}

void DrawLine::Clear() {
    if (_lineMain) _lineMain->positionCount(0);
    _positions.clear();
    if (_edgeCollider) _edgeCollider->enabled(false);
    if (_rigidbody) {
        _rigidbody->velocity({0, 0});
        _rigidbody->angularVelocity(0);
        _rigidbody->bodyType(Engine::RigidbodyType2D::Kinematic);
    }
    if (_lineMain) {
        Engine::Transform* t = _lineMain->transform();
        // GetRandomPoint adds this transform's position to a stored point, so a leftover offset
        // would shift its results for the next line.
        t->localPosition({0, 0, 0});
        t->localRotation(Engine::Quaternion::identity());
    }
}

void DrawLine::ActiveLinePhysics() {
    _points2d.clear();
    Engine::Vector2 sum;
    for (auto& p : _positions) {
        _points2d.emplace_back(p.x, p.y);
        sum += Engine::Vector2(p.x, p.y);
    }
    // A collider needs two points and the mean of no point is undefined: a line of fewer than
    // two points stays without a collider and keeps its centre of mass.
    // The points go in before the collider joins the world: enabled first, it would join with
    // the previous line's shape and leave that shape's traces in the world (proxies, contacts),
    // so that a play would depend on the line drawn before it.
    if (_points2d.size() >= 2 && _edgeCollider) {
        _edgeCollider->SetPoints(_points2d);
        _edgeCollider->enabled(true);
    }
    if (_rigidbody) {
        if (!_points2d.empty()) _rigidbody->centerOfMass(sum / static_cast<float>(_points2d.size()));
        _rigidbody->bodyType(Engine::RigidbodyType2D::Dynamic);
    }
}

Engine::Vector3 DrawLine::GetRandomPoint() const {
    // Adding the current position lets the result follow a line that has moved since it was drawn.
    Engine::Vector3 origin = _lineMain ? _lineMain->transform()->position() : transform()->position();
    return origin + KilnFramework::Runtime::ListExtensions::GetRandom(_positions);
}

}  // namespace Game
