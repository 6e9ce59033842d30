#pragma once
// Keeps KilnDebug's drawn lines while a test looks at them, and drops them when it ends (also
// when an assertion ends the test early).
#include "framework/core/debug/KilnDebug.h"

namespace TestSupport {

struct ShownLines {
    ShownLines() { KilnFramework::Runtime::KilnDebug::linesShown(true); }
    ~ShownLines() { KilnFramework::Runtime::KilnDebug::linesShown(false); }
    ShownLines(const ShownLines&) = delete;
    ShownLines& operator=(const ShownLines&) = delete;
    const std::vector<KilnFramework::Runtime::KilnDebug::Line>& lines() const {
        return KilnFramework::Runtime::KilnDebug::lines();
    }
};

}  // namespace TestSupport
