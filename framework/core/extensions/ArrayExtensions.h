#pragma once
// Element operations on arrays: any contiguous sequence (std::array, C arrays, std::vector,
// std::span). Indices are int, as in the game code. Out-of-range access fails by throwing
// std::out_of_range (only GetTry tests its index). Nothing here allocates except Resize,
// which answers a new array.
//   GetClamp: the index clamped to [0, size - 1].
//   GetLoop:  index % size with the truncating remainder, so a negative index throws.
//   GetTry:   the element, or T{} outside [0, size).
//   GetRandom: an index from the engine's shared generator.
//   Shuffle:  Fisher-Yates from the secure random source (see SecureShuffle.h).
#include <algorithm>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/math/Random.h"
#include "framework/core/extensions/SecureShuffle.h"

namespace KilnFramework::Runtime {

template <class R>
concept ElementArray = std::ranges::contiguous_range<R> && std::ranges::sized_range<R>;

struct ArrayExtensions {
    template <ElementArray R>
    static decltype(auto) First(R&& array) {
        return At(array, 0);
    }
    template <ElementArray R>
    static decltype(auto) Last(R&& array) {
        return At(array, Size(array) - 1);
    }
    template <ElementArray R>
    static decltype(auto) GetClamp(R&& array, int index) {
        // An empty array has no range to clamp into (std::clamp needs low <= high).
        int size = Size(array);
        return At(array, size == 0 ? index : std::clamp(index, 0, size - 1));
    }
    template <ElementArray R>
    static decltype(auto) GetLoop(R&& array, int index) {
        int size = Size(array);
        return At(array, size == 0 ? index : index % size);
    }
    template <ElementArray R>
    static auto GetTry(R&& array, int index) {
        using T = std::ranges::range_value_t<R>;
        return index >= 0 && index < Size(array) ? T(std::ranges::data(array)[index]) : T{};
    }
    template <ElementArray R>
    static decltype(auto) GetRandom(R&& array) {
        return At(array, Engine::Random::Range(0, Size(array)));
    }
    // A new array of `size` elements: the old ones that fit, then defaultValue.
    template <ElementArray R, class T = std::ranges::range_value_t<R>>
    static std::vector<T> Resize(const R& array, int size, const T& defaultValue) {
        size = std::max(size, 0);
        std::vector<T> out(static_cast<size_t>(size), defaultValue);
        std::copy_n(std::ranges::begin(array), std::min(size, Size(array)), out.begin());
        return out;
    }
    template <ElementArray R>
    static void SwapElements(R&& array, int i, int j) {
        using std::swap;
        swap(At(array, i), At(array, j));
    }
    template <ElementArray R>
    static void Shuffle(R&& array) {
        detail::SecureShuffle(std::ranges::data(array), std::ranges::size(array));
    }

protected:
    template <class R>
    static int Size(const R& array) {
        return static_cast<int>(std::ranges::size(array));
    }
    template <class R>
    static decltype(auto) At(R& array, int index) {
        if (index < 0 || index >= Size(array))
            throw std::out_of_range("index " + std::to_string(index) + " outside [0, " +
                                    std::to_string(Size(array)) + ")");
        return std::ranges::data(array)[index];
    }
};

}  // namespace KilnFramework::Runtime
