#pragma once
// Reads and writes the animated value of one tween through a getter and a setter. The start is
// read at start-up (unless given), the value is start + change × (eased + increments), where
// increments counts the incremental loops already done. Integers round half to even.
#include <cmath>
#include <functional>
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"

namespace Engine {

class IValueDriver {
public:
    virtual ~IValueDriver() = default;
    // Start-up: reads the start value (when not given) and works out the change.
    virtual void Capture() = 0;
    virtual void Apply(float eased, float increments) = 0;
    // The end counts from the start value instead of being absolute.
    virtual void SetRelative(bool relative) = 0;
};

// How the change from start to end is worked out.
enum class ChangeRule {
    Direct,
    // Euler angles in degrees: the end is reduced modulo 360 and each axis turns at most 180.
    ShortestAngles,
};

namespace TweenValues {
template <class T>
struct Math {
    using Storage = T;
    static T ToValue(const Storage& v) { return v; }
};
template <>
struct Math<int> {
    using Storage = float;
    static int ToValue(float v) { return static_cast<int>(std::nearbyint(v)); }
};

inline float ShortestDelta(float from, float to) {
    float d = std::fmod(std::fmod(to, 360.0f) - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
inline Vector3 ShortestDelta(Vector3 from, Vector3 to) {
    return {ShortestDelta(from.x, to.x), ShortestDelta(from.y, to.y), ShortestDelta(from.z, to.z)};
}
template <class S>
S ShortestDelta(const S& from, const S& to) {
    return to - from;
}
// The change a tween makes from `start` toward `end` (counted from the start when relative).
template <class S>
S Change(const S& start, const S& end, bool relative, ChangeRule rule) {
    const S to = relative ? start + end : end;
    return rule == ChangeRule::ShortestAngles ? ShortestDelta(start, to) : to - start;
}
}  // namespace TweenValues

template <class T>
class ValueDriver final : public IValueDriver {
    using M = TweenValues::Math<T>;
    using S = typename M::Storage;

public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : setter_(std::move(setter)), end_(static_cast<S>(end)), getter_(std::move(getter)) {}

    void SetStart(T start) {
        start_ = static_cast<S>(start);
        hasStart_ = true;
    }
    void SetRelative(bool relative) override { relative_ = relative; }
    void SetChangeRule(ChangeRule rule) { rule_ = rule; }

    void Capture() override {
        if (!hasStart_) start_ = static_cast<S>(getter_());
        change_ = TweenValues::Change(start_, end_, relative_, rule_);
    }
    void Apply(float eased, float increments) override {
        setter_(M::ToValue(start_ + change_ * (eased + increments)));
    }

private:
    // What Apply reads first, the getter (used once) last.
    S start_{};
    S change_{};
    std::function<void(T)> setter_;
    S end_{};
    std::function<T()> getter_;
    bool hasStart_ = false;
    bool relative_ = false;
    ChangeRule rule_ = ChangeRule::Direct;
};

}  // namespace Engine
