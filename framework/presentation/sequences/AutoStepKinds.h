#pragma once
// The tween steps of an AutoSequence, each on one property of the sequence's own object.
//   AutoStepTransform    local position, Euler angles or scale; _end an offset from the value
//                        the previous steps left, or absolute with _persist
//   AutoStepUIRect       the rect transform's anchored position (x, y and the local z)
//   AutoStepGraphicColor the graphic's colour, from the colour it had at building (no chaining)
//   AutoStepGroupFade    the canvas group's alpha, from the alpha found when the step begins
//   AutoStepRigidBody    the 2D body's position or rotation, always relative, moved through the
//                        physics engine (MovePosition / MoveRotation)
// The chained kinds (transform, UI rectangle, rigid body) set their property to the step's end
// while building, so the next step counts from there. With _duration 0 they add a callback at
// the end of the sequence that sets the end, whatever _joinType says, without ease or loops.
// Rotations take the shortest way: a relative 360 or 720 does not turn.
#include "engine/core/math/Color.h"
#include "framework/presentation/sequences/AutoStep.h"

namespace KilnFramework::Runtime {

class AutoStepTransform : public AutoStepTween {
public:
    enum class Type { Position = 0, Rotation = 1, Scale = 2 };

    Engine::Tween ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) override;
    Engine::Vector3 GetDeltaPosition() const override { return _type == Type::Position ? _end : Engine::Vector3{}; }

    static void Reflect(Engine::TypeBuilder<AutoStepTransform>& t) {
        t.Base<AutoStepTween>()
            .Field("_type", &AutoStepTransform::_type)
            .Field("_end", &AutoStepTransform::_end)
            .Field("_persist", &AutoStepTransform::_persist);
    }

private:
    Type _type = Type::Position;
    Engine::Vector3 _end{};
    bool _persist = false;
};

class AutoStepUIRect : public AutoStepTween {
public:
    Engine::Tween ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) override;

    static void Reflect(Engine::TypeBuilder<AutoStepUIRect>& t) {
        t.Base<AutoStepTween>().Field("_end", &AutoStepUIRect::_end).Field("_persist", &AutoStepUIRect::_persist);
    }

private:
    Engine::Vector3 _end{};
    bool _persist = false;
};

class AutoStepGraphicColor : public AutoStepTween {
public:
    Engine::Tween ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) override;

    static void Reflect(Engine::TypeBuilder<AutoStepGraphicColor>& t) {
        t.Base<AutoStepTween>().Field("_color", &AutoStepGraphicColor::_color);
    }

private:
    Engine::Color _color{0, 0, 0, 0};
};

class AutoStepGroupFade : public AutoStepTween {
public:
    Engine::Tween ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) override;

    static void Reflect(Engine::TypeBuilder<AutoStepGroupFade>& t) {
        t.Base<AutoStepTween>().Field("_alpha", &AutoStepGroupFade::_alpha);
    }

private:
    float _alpha = 0;
};

class AutoStepRigidBody : public AutoStepTween {
public:
    enum class Type { Position = 0, Rotation = 1 };

    Engine::Tween ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) override;
    Engine::Vector3 GetDeltaPosition() const override { return _type == Type::Position ? _end : Engine::Vector3{}; }

    static void Reflect(Engine::TypeBuilder<AutoStepRigidBody>& t) {
        t.Base<AutoStepTween>().Field("_type", &AutoStepRigidBody::_type).Field("_end", &AutoStepRigidBody::_end);
    }

private:
    Type _type = Type::Position;
    Engine::Vector3 _end{};
};

}  // namespace KilnFramework::Runtime

ENGINE_ENUM_NAMES(KilnFramework::Runtime::AutoStepTransform::Type,
                  {KilnFramework::Runtime::AutoStepTransform::Type::Position, "Position"},
                  {KilnFramework::Runtime::AutoStepTransform::Type::Rotation, "Rotation"},
                  {KilnFramework::Runtime::AutoStepTransform::Type::Scale, "Scale"})
ENGINE_ENUM_NAMES(KilnFramework::Runtime::AutoStepRigidBody::Type,
                  {KilnFramework::Runtime::AutoStepRigidBody::Type::Position, "Position"},
                  {KilnFramework::Runtime::AutoStepRigidBody::Type::Rotation, "Rotation"})
