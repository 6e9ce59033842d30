#pragma once
// The drawn line: holds the stored points (world positions at drawing time, used unchanged as
// local coordinates of the line object, which Clear puts at its parent's origin), renders them,
// shows the error segment where the path is blocked, and becomes one falling body on release.
#include <vector>
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/components/LineRenderer.h"

namespace Game {

class DrawLine : public Engine::Component {
public:
    void Awake() override;
    void Start() override;

    void AddPoint(Engine::Vector3 position);
    void SetLastPoint(Engine::Vector3 position);
    void DrawError(Engine::Vector3 start, Engine::Vector3 end);
    void SetLineErrorEnabled(bool enabled);
    void Clear();
    void ActiveLinePhysics();
    // World position of the line object plus one stored point chosen at random (rotation not
    // applied). Needs at least one stored point.
    Engine::Vector3 GetRandomPoint() const;

    const std::vector<Engine::Vector3>& positions() const { return _positions; }
    Engine::Rigidbody2D* rigidbody() const { return _rigidbody.get(); }
    bool usesFrameHooks() const override { return true; }

    static void Reflect(Engine::TypeBuilder<DrawLine>& t) {
        t.Field("_lineMain", &DrawLine::_lineMain).Field("_lineError", &DrawLine::_lineError);
    }

private:
    Engine::Ref<Engine::LineRenderer> _lineMain;
    Engine::Ref<Engine::LineRenderer> _lineError;
    Engine::Ref<Engine::EdgeCollider2D> _edgeCollider;
    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
    std::vector<Engine::Vector3> _positions;
    std::vector<Engine::Vector2> _points2d;  // reused for the collider
};

}  // namespace Game
