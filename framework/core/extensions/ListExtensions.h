#pragma once
// Operations on lists (std::vector). First, Last, GetClamp, GetLoop, GetTry, GetRandom,
// SwapElements and Shuffle are those of ArrayExtensions, on the list's count. An absent list is
// a null pointer: IsOutOfBounds and IsNullOrEmpty accept one.
#include <vector>
#include "framework/core/extensions/ArrayExtensions.h"

namespace KilnFramework::Runtime {

struct ListExtensions : ArrayExtensions {
    // In place: a smaller size drops the tail; a larger one reserves newSize, then appends
    // copies of defaultValue.
    template <class T>
    static void Resize(std::vector<T>& list, int newSize, const T& defaultValue) {
        size_t size = static_cast<size_t>(newSize < 0 ? 0 : newSize);
        if (size < list.size()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(size), list.end());
            return;
        }
        if (list.capacity() < size) list.reserve(size);
        list.insert(list.end(), size - list.size(), defaultValue);
    }
    template <class T>
    static void Swap(std::vector<T>& list, int a, int b) {
        SwapElements(list, a, b);
    }
    template <class T>
    static bool IsOutOfBounds(const std::vector<T>* list, int index) {
        return !list || index < 0 || index >= static_cast<int>(list->size());
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return !list || list->empty();
    }
    // A new list of element clones: each element's Clone() (answering a T or a pointer-like
    // holder), or its copy constructor for plain values.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const T& item : list) {
            if constexpr (requires { item.Clone(); })
                out.push_back(item.Clone());
            else if constexpr (requires { item->Clone(); })
                out.push_back(item->Clone());
            else
                out.push_back(item);
        }
        return out;
    }
};

}  // namespace KilnFramework::Runtime
