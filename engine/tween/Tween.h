#pragma once
// Handles to tweens and sequences owned by the tween manager. A handle is a pool slot and a
// generation: once its tween is killed (or discarded on completion) every call on the handle
// does nothing and the queries answer false or 0, so holding a handle never dangles.
// Setters return the handle for chaining. Controls on a tween nested in a sequence do nothing:
// the sequence drives it. Main thread only.
#include <cstdint>
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

class Object;
namespace TweenDetail {
struct ColdRecord;
}

class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Time played, without the delay; with includeLoops across all completed cycles.
    float Elapsed(bool includeLoops = true) const;
    // One cycle, or all loops (infinite loops answer -1).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease, float overshootOrAmplitude = Eases::kDefaultOvershoot, float period = 0);
    Tween& SetDelay(float seconds);
    // -1 forever; 0 and 1 both play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetUpdate(UpdateType type, bool unscaledTime = false);
    Tween& SetUpdate(bool unscaledTime) { return SetUpdate(UpdateType::Normal, unscaledTime); }
    Tween& SetTimeScale(float scale);
    // The end value counts from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    // Ties the tween to an object: when the object is destroyed the tween is killed and its
    // setter is never called again.
    Tween& SetTarget(const Object* target);

    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    // Rewound with a change of position, or arrived at the start while playing backwards.
    Tween& OnRewind(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    void Play();
    void PlayForward();
    // Plays toward the start; arriving there fires the rewind callback and pauses.
    void PlayBackwards();
    void Pause();
    void Restart(bool includeDelay = true);
    // Jumps to the start and pauses.
    void Rewind(bool includeDelay = true);
    // Jumps to the end (does nothing on infinite loops), fires update and completion callbacks.
    void Complete();
    void Kill(bool complete = false);
    // Jumps to a time (loops included, delay excluded) without firing inner callbacks.
    void Goto(float time, bool andPlay = false);

    bool operator==(const Tween&) const = default;
    uint32_t slot() const { return index_; }

protected:
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    friend class TweenManager;
    // The slot's control state; for a handle already found alive.
    TweenDetail::ColdRecord& cold() const;

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens, nested sequences, intervals and callbacks. Its contents lock at its first
// update; later additions are refused with a warning. Its own ease defaults to linear.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    // Starts with the element added last (for an interval: at the interval's start).
    Sequence& Join(Tween tween);
    // At an absolute time (plus the tween's delay); may lengthen the sequence or leave a gap.
    Sequence& Insert(float atTime, Tween tween);
    // Shifts everything by the tween's length and places it at 0.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atTime, TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);

private:
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
    friend class TweenManager;
};

}  // namespace Engine
