#pragma once
// Owner of every tween: a pool of records, one play list per update type, and the timing rules
// (delays, loops, sequences, callbacks, backwards play). Game code goes through Tweens.h and the
// handles; the frame systems call Update. Updating running tweens allocates nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

class TweenManager {
public:
    // Advances the tweens of one update type; each tween takes dt or unscaledDt (by its own
    // setting) × the global time scale × its own time scale.
    static void Update(UpdateType type, float dt, float unscaledDt);
    // Kills every tween (kill callbacks fire); used at shutdown so runs stay independent.
    static void KillAll(bool complete = false);
    // Kills the tweens tied to `target`; answers how many.
    static int KillTarget(const Object* target, bool complete = false);
    // Tweens and sequences alive at top level (nested ones excluded).
    static size_t ActiveCount();

    static Tween CreateTween(std::unique_ptr<IValueDriver> driver, float duration);
    // Float tweens keep their value in the tween record (no driver object): the common case is
    // the cheapest to update. Without `start` the getter is read at start-up.
    static Tween CreateFloatTween(std::function<float()> getter, TweenDetail::FloatSetter setter,
                                  TweenDetail::FloatSetter::Release releaseSetter, float end, float duration,
                                  ChangeRule rule = ChangeRule::Direct, std::optional<float> start = std::nullopt);
    // The same from any callable setter.
    template <class F>
    static Tween CreateFloatTween(std::function<float()> getter, F&& setter, float end, float duration,
                                  ChangeRule rule = ChangeRule::Direct, std::optional<float> start = std::nullopt) {
        TweenDetail::FloatSetter s;
        const TweenDetail::FloatSetter::Release release = TweenDetail::MakeFloatSetter(std::forward<F>(setter), s);
        return CreateFloatTween(std::move(getter), s, release, end, duration, rule, start);
    }
    static Sequence CreateSequence();

    // Settings applied to tweens made from now on, and the global time scale.
    static inline Ease defaultEase = Ease::OutQuad;
    static inline bool defaultAutoKill = true;
    static inline float timeScale = 1;

private:
    friend class Tween;
    friend class Sequence;
    static TweenDetail::Record* Find(const Tween& handle);  // null when dead
    // Find for the controls, which act on top-level tweens only: a sequence drives what it holds.
    static TweenDetail::Record* FindTopLevel(const Tween& handle);
    static TweenDetail::Record& At(uint32_t index);
    static TweenDetail::ColdRecord& Cold(uint32_t index);
    static uint32_t Acquire();
    static void Advance(uint32_t index, float dt);
    static bool AdvanceRunningFloat(uint32_t index, TweenDetail::Record& r, float dt);
    static bool AdvanceSequenceWithinCycle(uint32_t index, TweenDetail::Record& r, float dt);
    static void ApplyValue(uint32_t index, float eased);
    static void Startup(uint32_t index);
    static void Lock(uint32_t index);
    static void GotoElapsed(uint32_t index, double target, bool fire);
    static void RenderCycle(uint32_t index, double from, double to, bool fire);
    static void DriveContents(uint32_t index, double from, double to, bool fire);
    static double TimelinePoint(uint32_t index, double position);
    static void Kill(uint32_t index, bool fireCallback);
    static void Flush();
    static bool Alive(uint32_t index, uint32_t generation);
    static bool TargetGone(uint32_t index, const TweenDetail::Record& r);

    static void Complete(uint32_t index);
    static void Rewind(uint32_t index, bool includeDelay, bool fireCallback);
    static void Restart(uint32_t index, bool includeDelay);
    static void Goto(uint32_t index, double time, bool andPlay);
    static bool AddElement(const Sequence& seq, double at, const Tween* tween, TweenCallback callback,
                           bool prepend);
    static void AddToPlayList(uint32_t index, UpdateType type);
    static void RemoveFromPlayList(uint32_t index, UpdateType type);
    struct Scope;
};

}  // namespace Engine
