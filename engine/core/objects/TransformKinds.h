#pragma once
// Transform subclasses that content files may ask for by name ("rect" for UI rectangles); the
// layer that defines the subclass registers its factory.
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Transform;

class TransformKinds {
public:
    static void Register(const std::string& kind, std::function<std::unique_ptr<Transform>()> factory);
    static bool Has(const std::string& kind);
};

}  // namespace Engine
