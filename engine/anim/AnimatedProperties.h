#pragma once
// Named values an Animator clip can drive on a scene object. A setter answers whether the object
// had something to set. Built in: "alpha" (a SpriteRenderer's colour alpha), "scale" (uniform x
// and y of the local scale), "scale.x", "scale.y", "position.x", "position.y" (local). Other
// layers add theirs at start-up (the UI registers "alpha" for its graphics and canvas groups);
// every setter registered under a name is called. Main thread.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class SceneObject;

namespace AnimatedProperties {
using Setter = std::function<bool(SceneObject& target, float value)>;
void Register(std::string property, Setter setter);
// Answers whether any setter took the value.
bool Apply(std::string_view property, SceneObject& target, float value);
bool Known(std::string_view property);
}  // namespace AnimatedProperties

}  // namespace Engine
