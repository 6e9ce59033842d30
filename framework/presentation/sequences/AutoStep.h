#pragma once
// The steps of an AutoSequence: plain records (not components) that each add one thing to the
// sequence while it is built: a callback, an interval, or a tween of a property of the sequence's
// own object. Content lists them with their kind:
//   "_steps": [ { "type": "KilnFramework.Runtime.AutoStepTransform", "_type": "Rotation",
//                 "_end": [0, 0, 8], "_duration": 0.6, "_ease": "InOutSine" },
//               { "type": "KilnFramework.Runtime.AutoStepInterval", "_interval": 0.3 } ]
// A step that cannot be added (its target component is missing) throws AutoStepError, which
// stops the building at that step. Steps are owned by their AutoSequence; main thread.
#include <stdexcept>
#include <string>
#include "engine/core/events/Event.h"
#include "engine/core/math/Vector.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace KilnFramework::Runtime {

class AutoSequence;

struct AutoStepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AutoStep {
public:
    virtual ~AutoStep() = default;
    // Adds the step to the sequence under construction; nothing in the base.
    virtual void Construct(AutoSequence& autoSequence, Engine::Sequence& sequence) {}
    // The step's displacement (position steps); zero otherwise.
    virtual Engine::Vector3 GetDeltaPosition() const { return {}; }

    static void Reflect(Engine::TypeBuilder<AutoStep>&) {}
};

// Raises _event, appended at the end, or inserted at _insertTime when _insert is set. Listeners
// subscribe in code (event()); content cannot name them, and a file that does is told its
// "_event" is an unknown field.
class AutoStepCallback : public AutoStep {
public:
    void Construct(AutoSequence& autoSequence, Engine::Sequence& sequence) override;
    Engine::Event<>& event() { return _event; }

    static void Reflect(Engine::TypeBuilder<AutoStepCallback>& t) {
        t.Base<AutoStep>().Field("_insert", &AutoStepCallback::_insert).Field("_insertTime", &AutoStepCallback::_insertTime);
    }

private:
    Engine::Event<> _event;
    bool _insert = false;
    float _insertTime = 0;
};

// An empty stretch of _interval seconds at the end.
class AutoStepInterval : public AutoStep {
public:
    void Construct(AutoSequence& autoSequence, Engine::Sequence& sequence) override;

    static void Reflect(Engine::TypeBuilder<AutoStepInterval>& t) {
        t.Base<AutoStep>().Field("_interval", &AutoStepInterval::_interval);
    }

private:
    float _interval = 0;
};

// A step that adds a tween, with its ease and loops, placed by _joinType: Append at the end,
// Join with the element added last (an interval: at its start), Insert at _insertTime.
class AutoStepTween : public AutoStep {
public:
    enum class JoinType { Append = 0, Join = 1, Insert = 2 };

    void Construct(AutoSequence& autoSequence, Engine::Sequence& sequence) override;
    // The step's tween, or an empty handle when the step added its own callback instead.
    virtual Engine::Tween ConstructTween(AutoSequence& autoSequence, Engine::Sequence& sequence) { return {}; }
    // Editing aid: reads _duration as units per second and turns it into the time that covering
    // GetDeltaPosition() takes; nothing when the displacement is zero. A speed of 0 or below
    // makes the step instant (duration 0), with one warning.
    void DurationBySpeed();

    float duration() const { return _duration; }

    static void Reflect(Engine::TypeBuilder<AutoStepTween>& t) {
        t.Base<AutoStep>()
            .Field("_duration", &AutoStepTween::_duration)
            .Field("_ease", &AutoStepTween::_ease)
            .Field("_loopTime", &AutoStepTween::_loopTime)
            .Field("_loopType", &AutoStepTween::_loopType)
            .Field("_joinType", &AutoStepTween::_joinType)
            .Field("_insertTime", &AutoStepTween::_insertTime);
    }

protected:
    float _duration = 0;
    Engine::Ease _ease = Engine::Ease::Linear;
    int _loopTime = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    JoinType _joinType = JoinType::Append;
    float _insertTime = 0;
};

}  // namespace KilnFramework::Runtime

ENGINE_ENUM_NAMES(KilnFramework::Runtime::AutoStepTween::JoinType,
                  {KilnFramework::Runtime::AutoStepTween::JoinType::Append, "Append"},
                  {KilnFramework::Runtime::AutoStepTween::JoinType::Join, "Join"},
                  {KilnFramework::Runtime::AutoStepTween::JoinType::Insert, "Insert"})
