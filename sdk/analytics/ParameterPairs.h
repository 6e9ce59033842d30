#pragma once
// Walks the key/value pairs of a parameter list the way the back ends read it: only a list with
// an even, non-zero number of elements has pairs; a pair whose key or value is null is skipped.
#include "sdk/config/Value.h"

namespace Orvane {

inline bool HasPairs(const ParameterList& list) {
    return !list.empty() && list.size() % 2 == 0;
}

template <class F>
void ForEachPair(const ParameterList& list, F&& fn) {
    if (!HasPairs(list)) return;
    for (size_t i = 0; i < list.size(); i += 2)
        if (!IsNull(list[i]) && !IsNull(list[i + 1])) fn(list[i], list[i + 1]);
}

}  // namespace Orvane
