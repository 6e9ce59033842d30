#pragma once
// Making tweens. A value tween reads its start through the getter at start-up (its first update
// after the delay) and writes every step through the setter; it plays at once and first
// advances on the next update of its update type. Integers round half to even.
//
//   Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f)
//                 .SetEase(Ease::OutBack).OnComplete([] { ... });
//
// Layers add shortcuts for their own types with Tweens::ToOn, which ties the tween to the
// target object: once it is destroyed the tween is killed and the setter is never called.
#include <functional>
#include <memory>
#include <type_traits>
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueDriver.h"

namespace Engine::Tweens {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

// From the value the getter answers at start-up to `end`. The setter is any callable taking a T
// (a float tween keeps a small trivially copyable one in place, see TweenDetail::FloatSetter).
template <class T, class S>
Tween To(Getter<std::type_identity_t<T>> getter, S&& setter, T end, float duration) {
    if constexpr (std::is_same_v<T, float>)
        return TweenManager::CreateFloatTween(std::move(getter), std::forward<S>(setter), end, duration);
    else
        return TweenManager::CreateTween(
            std::make_unique<ValueDriver<T>>(std::move(getter), Setter<T>(std::forward<S>(setter)), end), duration);
}

// From a given start to `end`: nothing is read.
template <class T, class S>
Tween FromTo(S&& setter, T start, T end, float duration) {
    if constexpr (std::is_same_v<T, float>) {
        return TweenManager::CreateFloatTween(nullptr, std::forward<S>(setter), end, duration, ChangeRule::Direct,
                                              start);
    } else {
        auto driver = std::make_unique<ValueDriver<T>>(nullptr, Setter<T>(std::forward<S>(setter)), end);
        driver->SetStart(start);
        return TweenManager::CreateTween(std::move(driver), duration);
    }
}

// A tween on a property of `target` (a component or scene object), tied to its lifetime. The
// getter and setter receive the target; `rule` chooses how the change is worked out.
template <class T, class Target>
Tween ToOn(Target* target, T (*get)(Target&), void (*set)(Target&, T), T end, float duration,
           ChangeRule rule = ChangeRule::Direct) {
    Getter<T> getter = [target, get] { return get(*target); };
    auto setter = [target, set](T v) { set(*target, v); };  // two pointers: no allocation
    Tween t;
    if constexpr (std::is_same_v<T, float>) {
        t = TweenManager::CreateFloatTween(std::move(getter), setter, end, duration, rule);
    } else {
        auto driver = std::make_unique<ValueDriver<T>>(std::move(getter), Setter<T>(setter), end);
        driver->SetChangeRule(rule);
        t = TweenManager::CreateTween(std::move(driver), duration);
    }
    t.SetTarget(target);
    return t;
}

// An empty sequence, playing.
inline Sequence MakeSequence() { return TweenManager::CreateSequence(); }

// Runs `callback` after `delay` seconds (0: at the next update). Kill() cancels it.
inline Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true) {
    Sequence s = TweenManager::CreateSequence();
    s.AppendInterval(delay);
    s.OnComplete(std::move(callback));
    s.SetUpdate(UpdateType::Normal, ignoreTimeScale);
    return s;
}

// Advances the tweens set to UpdateType::Manual.
inline void ManualUpdate(float dt, float unscaledDt) { TweenManager::Update(UpdateType::Manual, dt, unscaledDt); }

inline int Kill(const Object* target, bool complete = false) { return TweenManager::KillTarget(target, complete); }
inline void KillAll(bool complete = false) { TweenManager::KillAll(complete); }

inline void DefaultEase(Ease ease) { TweenManager::defaultEase = ease; }
inline Ease DefaultEase() { return TweenManager::defaultEase; }
inline void DefaultAutoKill(bool autoKill) { TweenManager::defaultAutoKill = autoKill; }
inline void TimeScale(float scale) { TweenManager::timeScale = scale > 0 ? scale : 0; }
inline float TimeScale() { return TweenManager::timeScale; }

}  // namespace Engine::Tweens
