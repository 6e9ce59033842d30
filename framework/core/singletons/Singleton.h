#pragma once
// A plain (non-component) singleton, made by T's public parameterless constructor on first
// access and kept for the process. Main thread.
#include <memory>

namespace KilnFramework::Runtime {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!s_Instance) s_Instance = std::make_unique<T>();
        return *s_Instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> s_Instance;
};

}  // namespace KilnFramework::Runtime
