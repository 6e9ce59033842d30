#pragma once
// Sprite renderer shortcuts.
#include "engine/render/components/SpriteRenderer.h"

namespace KilnFramework::Runtime {

class SpriteViewExtensions {
public:
    // Colour alpha := alpha; red, green and blue unchanged.
    static void SetAlpha(Engine::SpriteRenderer& renderer, float alpha);
};

}  // namespace KilnFramework::Runtime
