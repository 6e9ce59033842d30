#pragma once
// The draw behind Shuffle: an unbiased index in [0, n) from the system's secure random source.
// For n up to 255 it draws single bytes b until b < n * floor(255 / n) and answers b mod n; for
// larger n (where no byte could pass that bound) it draws 4-byte numbers with the same rule, so
// every shuffle ends. Not reproducible by design.
#include <cstddef>
#include <utility>

namespace KilnFramework::Runtime::detail {

size_t SecureIndexBelow(size_t n);

// Fisher-Yates over [first, first + count), swapping from the end.
template <class It>
void SecureShuffle(It first, size_t count) {
    for (size_t n = count; n > 1;) {
        size_t k = SecureIndexBelow(n);
        --n;
        using std::swap;
        swap(first[static_cast<std::ptrdiff_t>(k)], first[static_cast<std::ptrdiff_t>(n)]);
    }
}

}  // namespace KilnFramework::Runtime::detail
