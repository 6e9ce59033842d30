#pragma once
// A value over time as keyframes sorted by time. Between two keys the value moves from the
// first to the second, shaped by the first key's ease; before the first key it holds the first
// value, after the last key the last value. Read from content as
//   [ {"time": 0, "value": 0, "ease": "InOutSine"}, {"time": 0.5, "value": 12} ]
// (value a number or [x, y]; ease defaults to Linear). Keys out of time order are sorted.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/anim/AnimEase.h"
#include "engine/core/math/Vector.h"

namespace Engine {

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
    AnimEase ease = AnimEase::Linear;
};

template <class T>
class Keyframes {
public:
    Keyframes() = default;
    explicit Keyframes(std::vector<Keyframe<T>> keys) : keys_(std::move(keys)) {
        std::stable_sort(keys_.begin(), keys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe<T>>& keys() const { return keys_; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    T Sample(float time) const {
        if (keys_.empty()) return T{};
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        // Few keys per track: a linear scan beats a search.
        size_t i = 1;
        while (keys_[i].time < time) ++i;
        const Keyframe<T>& a = keys_[i - 1];
        const Keyframe<T>& b = keys_[i];
        float span = b.time - a.time;
        float f = span > 0 ? EvaluateAnimEase(a.ease, (time - a.time) / span) : 1.0f;
        return a.value + (b.value - a.value) * f;
    }

private:
    std::vector<Keyframe<T>> keys_;
};

namespace KeyframesJson {
// Reads a key list; answers false (with `error` set) on a malformed key, keeping the good ones.
bool Read(const nlohmann::json& j, Keyframes<float>& out, std::string& error);
bool Read(const nlohmann::json& j, Keyframes<Vector2>& out, std::string& error);
}  // namespace KeyframesJson

}  // namespace Engine
